/*
 * Reads glTF models from a file or from memory: tinygltf parses them, pictures go through the
 * engine's decoder, and a converter turns the result into a Model mirrored in x. Images are
 * converted before materials, which check them, and materials before the node tree, whose
 * primitives check and may adjust them. Missing textures and primitives that are not triangles
 * only add warnings, while broken geometry or node links fail the whole model. The caller's Model
 * is replaced only when everything succeeded. Loading by path alone logs the problems and falls
 * back to a box.
 */
#include "engine/render/GltfReader.h"

#include <algorithm>
#include <cstring>
#include <functional>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include "engine/scene/Log.h"

namespace eng {

namespace {

// Extensions a file may require that change nothing we cannot show.
bool Supported(const std::string& extension) { return extension == "KHR_materials_unlit"; }

// Decodes images with the engine's own codec, so every texture is RGBA8. A picture that cannot
// be decoded is left empty instead of failing the whole model; the reader reports it.
bool DecodeImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
  // The decoder's message is dropped. Returning true with no pixels lets tinygltf carry on, and
  // ConvertMaterials later warns about the empty image by name.
  std::string err;
  Image img = Image::Decode(bytes, static_cast<std::size_t>(std::max(size, 0)), err);
  if (img.Empty()) return true;
  image->width = img.width;
  image->height = img.height;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = std::move(img.rgba);
  return true;
}

// Zero marks a type that is not read, such as a matrix; ReadAccessor refuses it.
int ComponentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    default: return 0;
  }
}

// Zero again means unreadable, so ReadAccessor never works with an element size of 0.
int ComponentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// One component as a float; integer types are read as normalized (colours, uvs) or as they are
// (indices).
float Component(const unsigned char* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      // Copied out byte by byte, since data in a glTF buffer need not be aligned for a direct
      // float read.
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.f : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<std::int8_t>(p[0]);
      // The signed range has one extra negative value: -128 / 127 is about -1.008, so it is
      // clamped to -1, the same as -127.
      return normalized ? std::max(v / 127.f, -1.f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return static_cast<float>(v);  // indices only; models stay far below 2^24 vertices
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.f, -1.f) : v;
    }
    default: return 0;
  }
}

// Converts one parsed file. It keeps references to the parsed model, the name and the warning
// list, so all three must outlive it. Convert expects an empty Model, because the file's material
// and image numbers are used unchanged as positions in the output lists.
class Converter {
 public:
  Converter(const tinygltf::Model& g, const std::string& name, std::vector<std::string>& warnings)
      : g_(g), name_(name), warnings_(warnings) {}

  bool Convert(Model& out, std::string& err) {
    // Only required extensions can stop a model; ones the file merely uses are ignored here.
    for (const std::string& e : g_.extensionsRequired) {
      if (!Supported(e)) return Fail(err, "needs the glTF extension '" + e + "', which this engine does not read");
    }
    ConvertImages(out);
    ConvertMaterials(out);
    std::vector<int> roots;
    // A file without a default scene shows its first one.
    const int sceneIndex = g_.defaultScene >= 0 ? g_.defaultScene : 0;
    if (sceneIndex < static_cast<int>(g_.scenes.size())) {
      roots = g_.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
    } else {
      // With no usable scene, the roots are the nodes that no other node lists as a child. If node
      // 0 has child 1 and node 2 stands alone, the roots are 0 and 2.
      std::vector<bool> child(g_.nodes.size(), false);
      for (const auto& n : g_.nodes)
        for (int c : n.children)
          if (c >= 0 && c < static_cast<int>(child.size())) child[static_cast<std::size_t>(c)] = true;
      for (std::size_t i = 0; i < child.size(); ++i)
        if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    // The marks are shared by all roots, so a node reached from two of them is refused as well.
    visited_.assign(g_.nodes.size(), false);
    for (int r : roots)
      if (!AddNode(r, -1, out, err)) return false;
    if (out.primitives.empty()) return Fail(err, "has no triangles to draw");
    return true;
  }

 private:
  bool Fail(std::string& err, const std::string& why) {
    err = name_ + ": " + why;
    return false;
  }

  void ConvertImages(Model& out) {
    // Every source image gets a slot, even one that stays empty, so image numbers keep their
    // meaning.
    out.images.resize(g_.images.size());
    for (std::size_t i = 0; i < g_.images.size(); ++i) {
      const tinygltf::Image& src = g_.images[i];
      // The size must be exactly four bytes per pixel; anything else would not fit the RGBA layout
      // of the output image.
      if (src.image.empty() || src.width <= 0 || src.height <= 0 ||
          src.image.size() != static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height) * 4)
        continue;  // reported by the material that uses it
      out.images[i].width = src.width;
      out.images[i].height = src.height;
      out.images[i].rgba = src.image;
    }
  }

  std::string ImageName(int index) const {
    const tinygltf::Image& img = g_.images[static_cast<std::size_t>(index)];
    if (!img.uri.empty()) return "'" + img.uri + "'";
    if (!img.name.empty()) return "'" + img.name + "'";
    return "image " + std::to_string(index);
  }

  // Adds one material per source material, in order, so primitives can use the file's numbers.
  // Texture trouble never fails here: the material is kept and left untextured.
  void ConvertMaterials(Model& out) {
    for (const tinygltf::Material& src : g_.materials) {
      ModelMaterial m;
      m.name = src.name;
      const auto& f = src.pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4) m.color = {f[0], f[1], f[2], f[3]};
      if (src.extensions.count("KHR_materials_unlit")) m.shading = Shading::Unlit;
      const int tex = src.pbrMetallicRoughness.baseColorTexture.index;
      if (tex >= 0) {
        // A material names a texture, and the texture names the image: texture 2 with source 0
        // leads to images[0]. A bad texture number becomes -1 and shares the warning for a missing
        // source.
        const int source = tex < static_cast<int>(g_.textures.size()) ? g_.textures[static_cast<std::size_t>(tex)].source : -1;
        if (source < 0 || source >= static_cast<int>(out.images.size())) {
          warnings_.push_back(name_ + ": material '" + src.name + "' names a texture the file does not have; drawn untextured");
        } else if (out.images[static_cast<std::size_t>(source)].Empty()) {
          warnings_.push_back(name_ + ": texture " + ImageName(source) + " of material '" + src.name +
                              "' is missing or not a picture; drawn untextured");
        } else {
          m.image = source;
        }
      }
      out.materials.push_back(std::move(m));
    }
  }

  // The accessor's elements as floats, `want` per element (missing components: 0, alpha 1).
  bool ReadAccessor(int index, int want, bool normalized, std::vector<float>& out, std::string& why) const {
    if (index < 0 || index >= static_cast<int>(g_.accessors.size())) {
      why = "an accessor that does not exist";
      return false;
    }
    const tinygltf::Accessor& a = g_.accessors[static_cast<std::size_t>(index)];
    const int n = ComponentCount(a.type), bytes = ComponentBytes(a.componentType);
    if (n == 0 || bytes == 0) {
      why = "accessor " + std::to_string(index) + " of a type we do not read";
      return false;
    }
    // Sparse accessors, which patch values over a base, and accessors with no buffer view are
    // refused.
    if (a.sparse.isSparse || a.bufferView < 0 || a.bufferView >= static_cast<int>(g_.bufferViews.size())) {
      why = "accessor " + std::to_string(index) + " without plain data";
      return false;
    }
    const tinygltf::BufferView& v = g_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(g_.buffers.size())) {
      why = "a buffer that does not exist";
      return false;
    }
    const std::vector<unsigned char>& data = g_.buffers[static_cast<std::size_t>(v.buffer)].data;
    const std::uint64_t element = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(bytes);
    // A stride of 0 in the file means tightly packed elements, so the element size is used.
    const std::uint64_t stride = v.byteStride > 0 ? v.byteStride : element;
    const std::uint64_t viewEnd = static_cast<std::uint64_t>(v.byteOffset) + v.byteLength;
    const std::uint64_t start = static_cast<std::uint64_t>(v.byteOffset) + a.byteOffset;
    // The last element needs only its own bytes, not a full stride. With stride 32, three normals
    // of 12 bytes starting at 12 end at 12 + 64 + 12 = 88 and fit a 96-byte view; counting whole
    // strides would reach 108 and refuse it. The test on count comes first because count - 1 would
    // wrap at zero.
    if (a.count > 0 && (stride < element || viewEnd > data.size() ||
                        start + stride * (static_cast<std::uint64_t>(a.count) - 1) + element > viewEnd)) {
      why = "accessor " + std::to_string(index) + " reaching past the end of its buffer";
      return false;
    }
    out.assign(a.count * static_cast<std::size_t>(want), 0.f);
    for (std::size_t i = 0; i < a.count; ++i) {
      const unsigned char* p = data.data() + start + stride * i;
      for (int c = 0; c < want; ++c) {
        float& dst = out[i * static_cast<std::size_t>(want) + static_cast<std::size_t>(c)];
        // Components beyond `want` are dropped and missing ones filled in: an RGB colour read with
        // want 4 gets alpha 1, while a missing second or third component keeps the 0 from assign.
        if (c < n)
          dst = Component(p + c * bytes, a.componentType, normalized && a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT);
        else if (c == 3)
          dst = 1.f;
      }
    }
    return true;
  }

  // Returns false only when the whole model must be given up. True may also mean that nothing was
  // added, so AddNode compares the primitive count before and after.
  bool AddPrimitive(const tinygltf::Primitive& src, int meshIndex, Model& out, std::string& err) {
    const std::string where = "mesh " + std::to_string(meshIndex);
    // A mode of -1 counts as unset and is taken as triangles, glTF's default.
    if (src.mode != TINYGLTF_MODE_TRIANGLES && src.mode != -1) {
      warnings_.push_back(name_ + ": " + where + " has a primitive that is not triangles; skipped");
      return true;
    }
    auto pos = src.attributes.find("POSITION");
    if (pos == src.attributes.end()) return Fail(err, where + " has a primitive without positions");
    std::vector<float> p, nrm, uv, col, idx;
    std::string why;
    if (!ReadAccessor(pos->second, 3, false, p, why)) return Fail(err, where + " positions: " + why);
    const std::size_t count = p.size() / 3;
    // Reads an optional attribute. One that is absent succeeds and leaves its vector empty, which
    // the vertex loop tests for. One that is present must have a value for each vertex, because
    // that loop indexes all the arrays by the same i.
    auto read = [&](const char* attr, int want, std::vector<float>& dst) {
      auto it = src.attributes.find(attr);
      if (it == src.attributes.end()) return true;
      if (!ReadAccessor(it->second, want, true, dst, why)) return Fail(err, where + " " + attr + ": " + why);
      if (dst.size() / static_cast<std::size_t>(want) != count)
        return Fail(err, where + " " + attr + " has " + std::to_string(dst.size() / static_cast<std::size_t>(want)) +
                             " values for " + std::to_string(count) + " vertices");
      return true;
    };
    if (!read("NORMAL", 3, nrm) || !read("TEXCOORD_0", 2, uv) || !read("COLOR_0", 4, col)) return false;
    if (src.indices >= 0) {
      if (!ReadAccessor(src.indices, 1, false, idx, why)) return Fail(err, where + " indices: " + why);
    } else {
      // Without an index list the vertices are used in order, so 0, 1, 2 make the first triangle
      // and 3, 4, 5 the second.
      idx.resize(count);
      for (std::size_t i = 0; i < count; ++i) idx[i] = static_cast<float>(i);
    }
    ModelPrimitive prim;
    // A material number out of range becomes -1, no material, instead of an error.
    prim.material = src.material >= 0 && src.material < static_cast<int>(out.materials.size()) ? src.material : -1;
    Mesh& m = prim.mesh;
    m.vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      MeshVertex& v = m.vertices[i];
      // Negating x in both positions and normals mirrors the mesh. AddNode mirrors the node
      // transforms to match; changing one without the other would put the parts in the wrong
      // places.
      v.position = {-p[i * 3], p[i * 3 + 1], p[i * 3 + 2]};
      if (!nrm.empty()) v.normal = {-nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]};
      if (!uv.empty()) v.uv = {uv[i * 2], 1.f - uv[i * 2 + 1]};  // glTF's v runs down the picture
      if (!col.empty()) v.color = {col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]};
    }
    // Indices left over after the last full triangle are ignored: 8 indices give 2 triangles.
    const std::size_t triangles = idx.size() / 3;
    m.indices.reserve(triangles * 3);
    for (std::size_t t = 0; t < triangles; ++t) {
      const float a = idx[t * 3], b = idx[t * 3 + 1], c = idx[t * 3 + 2];
      // Checked before the index is stored, so no triangle in the finished mesh points past the
      // end of its vertices. With 4 vertices, index 3 passes and 4 fails.
      if (a >= static_cast<float>(count) || b >= static_cast<float>(count) || c >= static_cast<float>(count))
        return Fail(err, where + " has a triangle naming a vertex it does not have");
      // Mirroring x turns front faces around, so every triangle is rewound.
      m.indices.push_back(static_cast<std::uint32_t>(a));
      m.indices.push_back(static_cast<std::uint32_t>(c));
      m.indices.push_back(static_cast<std::uint32_t>(b));
    }
    // A primitive without a full triangle is dropped quietly; if no other one remains, Convert
    // reports that there is nothing to draw.
    if (m.indices.empty()) return true;
    // glTF asks for flat shading where a mesh has no normals, so a Lambert material is switched to
    // Flat, while an unlit one stays unlit. The normals are computed only now because the index
    // list had to be filled first.
    if (nrm.empty()) {
      m.RecalculateNormals();
      if (prim.material >= 0 && out.materials[static_cast<std::size_t>(prim.material)].shading == Shading::Lambert)
        out.materials[static_cast<std::size_t>(prim.material)].shading = Shading::Flat;
    }
    out.primitives.push_back(std::move(prim));
    return true;
  }

  // Adds a node and then its children, depth first, so a parent stands before its children in
  // out.nodes and its index is smaller. A failure anywhere below ends the whole walk.
  bool AddNode(int index, int parent, Model& out, std::string& err) {
    if (index < 0 || index >= static_cast<int>(g_.nodes.size())) return Fail(err, "names a node that does not exist");
    // Marked on entry and never cleared. This stops endless recursion on a cycle and keeps the
    // result a tree, where each node has one parent.
    if (visited_[static_cast<std::size_t>(index)]) return Fail(err, "has a node that is its own ancestor or has two parents");
    visited_[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& src = g_.nodes[static_cast<std::size_t>(index)];
    ModelNode n;
    n.name = src.name;
    n.parent = parent;
    // A node carries either a full matrix or separate translation, rotation and scale. The matrix
    // is stored column by column, so elements 12 to 14 are the translation.
    if (src.matrix.size() == 16) {
      glm::mat4 m;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(src.matrix[static_cast<std::size_t>(c * 4 + r)]);
      // Mirroring on both sides expresses the same transform in the mirrored space: a translation
      // of (5, 0, 0) becomes (-5, 0, 0) and a plain scale is unchanged. Skew and perspective from
      // the decomposition are discarded, since the node stores only translation, rotation and
      // scale.
      const glm::mat4 mirror = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
      glm::vec3 skew;
      glm::vec4 perspective;
      glm::decompose(mirror * m * mirror, n.scale, n.rotation, n.translation, skew, perspective);
    } else {
      if (src.translation.size() == 3)
        n.translation = {-static_cast<float>(src.translation[0]), src.translation[1], src.translation[2]};
      // glTF stores x, y, z, w, while glm's constructor takes w first. Mirroring x keeps the turn
      // about x and reverses those about y and z, so a quarter turn about y, (0, 0.707, 0, 0.707),
      // gets y = -0.707.
      if (src.rotation.size() == 4)
        n.rotation = glm::normalize(glm::quat(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                                              -static_cast<float>(src.rotation[1]), -static_cast<float>(src.rotation[2])));
      if (src.scale.size() == 3) n.scale = {src.scale[0], src.scale[1], src.scale[2]};
    }
    if (src.mesh >= static_cast<int>(g_.meshes.size())) return Fail(err, "names a mesh that does not exist");
    // A negative mesh number means the node has no mesh; it is still added, as its children need
    // its transform. A mesh used by several nodes is converted once for each of them.
    if (src.mesh >= 0) {
      for (const tinygltf::Primitive& p : g_.meshes[static_cast<std::size_t>(src.mesh)].primitives) {
        // If AddPrimitive adds one, this old count is its index; if the primitive was skipped, the
        // count is unchanged and the node gets no entry.
        const std::size_t before = out.primitives.size();
        if (!AddPrimitive(p, src.mesh, out, err)) return false;
        if (out.primitives.size() > before) n.primitives.push_back(static_cast<int>(before));
      }
    }
    // Children are given the index, not a pointer, because out.nodes may reallocate while they are
    // added.
    const int self = static_cast<int>(out.nodes.size());
    out.nodes.push_back(std::move(n));
    for (int c : src.children)
      if (!AddNode(c, self, out, err)) return false;
    return true;
  }

  const tinygltf::Model& g_;
  const std::string& name_;
  std::vector<std::string>& warnings_;
  std::vector<bool> visited_;
};

// The common end of both read paths. A parse failure becomes one message, with tinygltf's trailing
// line breaks trimmed so it fits inside the brackets.
bool Finish(bool loaded, const tinygltf::Model& g, const std::string& name, const std::string& tinyErr,
            const std::string& tinyWarn, Model& out, std::string& err, std::vector<std::string>& warnings) {
  if (!loaded) {
    std::string why = tinyErr.empty() ? "cannot be read as glTF" : tinyErr;
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    err = name + ": not a usable glTF model (" + why + ")";
    return false;
  }
  (void)tinyWarn;  // its notes on missing files come back, clearer, from the materials that use them
  // Built in a local model, so a failed conversion leaves the caller's out as it was. Warnings
  // gathered before the failure are still handed back.
  Model m;
  if (!Converter(g, name, warnings).Convert(m, err)) return false;
  out = std::move(m);
  return true;
}

}  // namespace

bool GltfReader::Read(const std::string& path, Model& out, std::string& err, std::vector<std::string>& warnings) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(DecodeImage, nullptr);
  tinygltf::Model g;
  std::string tinyErr, tinyWarn;
  // The length test keeps size() - 4 from wrapping on short paths. Only an exact .glb ending
  // selects the binary reader; any other path is read as JSON text.
  const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  const bool ok = binary ? loader.LoadBinaryFromFile(&g, &tinyErr, &tinyWarn, path)
                         : loader.LoadASCIIFromFile(&g, &tinyErr, &tinyWarn, path);
  return Finish(ok, g, path, tinyErr, tinyWarn, out, err, warnings);
}

// Takes binary glTF only. The name stands in for a path in messages.
bool GltfReader::ReadMemory(const std::uint8_t* data, std::size_t size, const std::string& name, Model& out,
                            std::string& err, std::vector<std::string>& warnings) {
  // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the cast
  // below.
  if (size > 0xffffffffu) {
    err = name + ": too large for a model";
    return false;
  }
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(DecodeImage, nullptr);
  tinygltf::Model g;
  std::string tinyErr, tinyWarn;
  const bool ok = loader.LoadBinaryFromMemory(&g, &tinyErr, &tinyWarn, data, static_cast<unsigned>(size));
  return Finish(ok, g, name, tinyErr, tinyWarn, out, err, warnings);
}

// Always returns something to draw, so callers need no error path. Warnings are logged whether or
// not the read succeeded, ahead of the error itself.
Model GltfReader::Load(const std::string& path) {
  Model m;
  std::string err;
  std::vector<std::string> warnings;
  const bool ok = Read(path, m, err, warnings);
  for (const std::string& w : warnings) Log::Error(w);
  if (ok) return m;
  Log::Error(err + "; drawing a box instead");
  return Model::Fallback();
}

}  // namespace eng
