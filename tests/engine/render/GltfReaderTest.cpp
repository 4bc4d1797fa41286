// The glTF reader on the small two-node model tools/gen_models.py writes, and on copies of it
// damaged the ways a download or an exporter can damage one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/GltfReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eng::GltfReader;
using eng::Model;
using nlohmann::json;

// Runs GltfReader on an intact two-node model and on altered copies of it. The fixture holds the
// original bytes, and each case writes its variant into a temporary directory. Changes to the
// content go through Glb, which splits the file, lets the JSON be edited and rebuilds the lengths,
// so that the edit is the only thing wrong. Read is checked for its result, error text and
// warnings, Load for the fallback box and the logged error.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A .glb split into its JSON and binary chunks, so a test can edit the JSON and write it back.
struct Glb {
  json doc;
  // Kept byte for byte, because the JSON refers to positions inside it.
  std::string bin;

  // Expects an intact file with the JSON chunk first and a binary chunk after it. The file header
  // takes 12 bytes and each chunk starts with a 4-byte length and a 4-byte type, so the JSON
  // length is at 12 and its text at 20.
  static Glb Parse(const std::string& bytes) {
    std::uint32_t jsonLength = 0;
    std::memcpy(&jsonLength, bytes.data() + 12, 4);
    Glb g;
    g.doc = json::parse(bytes.substr(20, jsonLength));
    // The stored length includes the padding, so the next chunk follows directly.
    const std::size_t binStart = 20 + jsonLength;
    std::uint32_t binLength = 0;
    std::memcpy(&binLength, bytes.data() + binStart, 4);
    g.bin = bytes.substr(binStart + 8, binLength);
    return g;
  }

  // Works out each length again from the current contents, so an edit to doc may change the size
  // of the text freely.
  std::string Bytes() const {
    // Chunks have to end on a 4-byte boundary, and spaces are harmless after JSON: 21 characters
    // become 24. The binary part still has the padding it was read with.
    std::string text = doc.dump();
    while (text.size() % 4) text += ' ';
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // The explicit length 4 keeps the zero byte of the chunk type; built from the literal alone,
    // the string would stop after three characters.
    std::string body = u32(static_cast<std::uint32_t>(text.size())) + "JSON" + text +
                       u32(static_cast<std::uint32_t>(bin.size())) + std::string("BIN\0", 4) + bin;
    // The total in the header counts the header's own 12 bytes too.
    return u32(0x46546C67) + u32(2) + u32(static_cast<std::uint32_t>(12 + body.size())) + body;
  }
};

// Looks at Error lines only, so the same text logged as a warning does not satisfy a test.
bool LogMentions(const testing_support::LogCapture& log, const std::string& text) {
  for (const auto& l : log.Lines())
    if (l.level == eng::LogLevel::Error && l.text.find(text) != std::string::npos) return true;
  return false;
}

class GltfReaderTest : public ::testing::Test {
 protected:
  std::string original = ReadBytes(testing_support::SourceDir() / "tests/engine/render/data/TwoNodes.glb");
  testing_support::TempDir dir;

  // The temporary stream is closed before the path is returned, so the caller can read the
  // complete file at once.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir.Path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(GltfReaderTest, TwoNodeModelKeepsItsHierarchyBoundsTextureAndColours) {
  // ReadBytes gives an empty string for a file it cannot open; stopping here keeps that from
  // looking like a reader failure.
  ASSERT_GT(original.size(), 100u);
  Model m;
  std::string err;
  std::vector<std::string> warnings;
  ASSERT_TRUE(GltfReader::Read(Write("TwoNodes.glb", original), m, err, warnings)) << err;
  EXPECT_TRUE(warnings.empty());

  ASSERT_EQ(m.nodes.size(), 2u);
  EXPECT_EQ(m.nodes[0].name, "Root");
  EXPECT_EQ(m.nodes[0].parent, -1);
  EXPECT_EQ(m.nodes[1].name, "Child");
  EXPECT_EQ(m.nodes[1].parent, 0);
  EXPECT_EQ(m.FindNode("Child"), 1);
  // glTF's +x is the model's left; ours is its right, so the child moves to -x.
  EXPECT_NEAR(m.nodes[1].translation.x, -1.f, 1e-5f);
  EXPECT_NEAR(m.nodes[1].translation.y, 0.5f, 1e-5f);

  // The root box reaches 0.5 each way from the origin. The child is half as large and centred at x
  // -1, y 0.5, so the lowest x is -1 - 0.25 = -1.25 and the highest y is 0.5 + 0.25 = 0.75.
  const eng::Bounds b = m.ComputeBounds();
  EXPECT_NEAR(b.min.x, -1.25f, 1e-4f);
  EXPECT_NEAR(b.max.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.min.y, -0.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 0.75f, 1e-4f);
  EXPECT_NEAR(b.min.z, -0.5f, 1e-4f);
  EXPECT_NEAR(b.max.z, 0.5f, 1e-4f);

  // The child's material carries the 4 x 4 texture; each box its own vertex colour.
  ASSERT_EQ(m.nodes[1].primitives.size(), 1u);
  // Nodes, primitives, materials and images are linked by index, and -1 stands for no image, so
  // each index is asserted before it is used.
  const eng::ModelPrimitive& child = m.primitives[static_cast<std::size_t>(m.nodes[1].primitives[0])];
  ASSERT_GE(child.material, 0);
  const int image = m.materials[static_cast<std::size_t>(child.material)].image;
  ASSERT_GE(image, 0);
  EXPECT_EQ(m.images[static_cast<std::size_t>(image)].width, 4);
  EXPECT_EQ(m.images[static_cast<std::size_t>(image)].height, 4);
  EXPECT_EQ(child.mesh.vertices.front().color, glm::vec4(0, 1, 0, 1));
  const eng::ModelPrimitive& root = m.primitives[static_cast<std::size_t>(m.nodes[0].primitives[0])];
  EXPECT_EQ(root.mesh.vertices.front().color, glm::vec4(1, 0, 0, 1));

  // Mirrored and rewound, every triangle still faces out of the box.
  for (const eng::ModelPrimitive& p : m.primitives) {
    for (std::size_t i = 0; i + 2 < p.mesh.indices.size(); i += 3) {
      const auto& a = p.mesh.vertices[p.mesh.indices[i]];
      const auto& v1 = p.mesh.vertices[p.mesh.indices[i + 1]];
      const auto& v2 = p.mesh.vertices[p.mesh.indices[i + 2]];
      // Mirroring one axis reverses the winding. If the reader did not swap the corners back, this
      // cross product would point against the stored normal.
      const glm::vec3 n = glm::cross(v1.position - a.position, v2.position - a.position);
      ASSERT_GT(glm::dot(n, a.normal), 0.f) << "triangle " << i / 3 << " faces inwards";
      // Vertices are relative to their own node and each box is centred there, so an outward
      // normal agrees with the position.
      ASSERT_GT(glm::dot(a.normal, a.position), 0.f) << "normal " << i / 3 << " points into the box";
    }
  }
}

TEST_F(GltfReaderTest, FilesThatCannotBeUsedFailNamingTheFileAndLoadAsABox) {
  struct Case {
    const char* name;
    // Turns the intact bytes into the broken ones; the error must then contain the text in says.
    std::function<std::string(const std::string&)> damage;
    const char* says;
  };
  const Case cases[] = {
      {"truncated.glb", [](const std::string& s) { return s.substr(0, s.size() / 2); }, "not a usable glTF model"},
      {"header-only.glb", [](const std::string& s) { return s.substr(0, 12); }, "not a usable glTF model"},
      {"not-gltf.glb", [](const std::string&) { return std::string("PK\3\4 this is a zip, not a model"); },
       "not a usable glTF model"},
      {"garbled-json.glb",
       [](const std::string& s) {
         std::string d = s;
         // The JSON text starts at byte 20, so the header and the chunk lengths stay valid and
         // only the parsing can fail.
         for (std::size_t i = 20; i < 60; ++i) d[i] = '#';
         return d;
       },
       "not a usable glTF model"},
      {"unknown-extension.glb",
       [](const std::string& s) {
         Glb g = Glb::Parse(s);
         // glTF wants a required extension listed as used too, so both lists are set and the
         // unknown name is the only reason to refuse.
         g.doc["extensionsUsed"] = {"EXT_made_up"};
         g.doc["extensionsRequired"] = {"EXT_made_up"};
         return g.Bytes();
       },
       "EXT_made_up"},
      {"accessor-past-end.glb",
       [](const std::string& s) {
         Glb g = Glb::Parse(s);
         // The binary chunk keeps its size, so a million elements reach far beyond it.
         g.doc["accessors"][0]["count"] = 1000000;
         return g.Bytes();
       },
       "past the end"},
      {"bad-index.glb",
       [](const std::string& s) {
         Glb g = Glb::Parse(s);
         g.doc["nodes"][0]["mesh"] = 42;
         return g.Bytes();
       },
       "mesh that does not exist"},
      {"cycle.glb",
       [](const std::string& s) {
         Glb g = Glb::Parse(s);
         // Node 1 is already the child of node 0, so this closes the loop 0, 1, 0, which a plain
         // walk down the tree would never leave.
         g.doc["nodes"][1]["children"] = {0};
         return g.Bytes();
       },
       "its own ancestor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.damage(original));
    Model m;
    std::string err;
    std::vector<std::string> warnings;
    EXPECT_FALSE(GltfReader::Read(path, m, err, warnings));
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;

    // Load has no error parameter: it reports through the log and still returns a drawable model,
    // one node with one primitive, marked as fallback.
    testing_support::LogCapture log;
    const Model fallback = GltfReader::Load(path);
    EXPECT_TRUE(fallback.fallback);
    ASSERT_EQ(fallback.nodes.size(), 1u);
    EXPECT_EQ(fallback.primitives.size(), 1u);
    EXPECT_TRUE(LogMentions(log, path));
  }
}

TEST_F(GltfReaderTest, MissingTextureLeavesTheMaterialPlainAndSaysWhich) {
  Glb g = Glb::Parse(original);
  // Replaces the whole image entry, so nothing of the old source remains and only a file that is
  // absent from the directory is named.
  g.doc["images"][0] = {{"uri", "missing.png"}};
  const std::string path = Write("missing-texture.glb", g.Bytes());
  Model m;
  std::string err;
  std::vector<std::string> warnings;
  // A missing texture is a warning and not an error: Read succeeds and the geometry stays usable.
  ASSERT_TRUE(GltfReader::Read(path, m, err, warnings)) << err;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("missing.png"), std::string::npos) << warnings[0];
  for (const eng::ModelMaterial& mat : m.materials) EXPECT_EQ(mat.image, -1);
  EXPECT_EQ(m.nodes.size(), 2u);
}

}  // namespace
