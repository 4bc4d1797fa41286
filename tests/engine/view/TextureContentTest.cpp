// Textures are content like every other kind: the catalog's digest and the refusal of links out
// of the content folder hold for them too, each refusal an error naming the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/Image.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/view/ViewFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ContentFolder;

// Encodes by saving to a file and reading it back, so the caller must pass a writable path; the
// test uses one outside the content folder.
std::string PngBytes(const fs::path& scratch) {
  eng::Image img;
  img.width = img.height = 2;
  // 2 × 2 pixels of 4 channels make 16 bytes.
  img.rgba.assign(16, 200);
  img.SavePng(scratch.string());
  return testing_support::ReadFile(scratch);
}

struct Case {
  const char* name;
  // A plain function pointer, so the lambdas given here cannot capture; everything they need comes
  // in as arguments.
  void (*arrange)(const fs::path& root, const fs::path& outside, const std::string& png);
  const char* refused;  // in the error, or null when the texture loads
};

class TextureContentTest : public view_test::ViewFixture, public ::testing::WithParamInterface<Case> {
 protected:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
};

TEST_P(TextureContentTest, ATextureIsCheckedLikeEveryAsset) {
  const Case& tc = GetParam();
  const std::string png = PngBytes(tmp.Path() / "scratch.png");
  ContentFolder content(tmp.Path() / "content");
  content.Add("Tex", "textures/Tex.png", png, "texture").Publish(1);
  // Runs after Publish, so the catalog still describes the original file, and before Initialize,
  // so the asset system only meets the altered folder.
  tc.arrange(content.Root(), tmp.Path() / "outside", png);
  auto* assets = world.AddSystem<eng::Assets>(world);
  ASSERT_TRUE(assets->Initialize(content.Root().string()));

  const eng::TextureHandle t = view->Textures().Get("Tex");
  if (!tc.refused) {
    EXPECT_TRUE(t);
    return;
  }
  EXPECT_FALSE(t);
  bool named = false;
  // One log line must meet all three conditions; an error with the reason but without the folder's
  // path does not count. The path looked for is the one under the content root, not a link's
  // target.
  for (const auto& l : log.Lines())
    named |= l.level == eng::LogLevel::Error && l.text.find(tc.refused) != std::string::npos &&
             l.text.find((content.Root() / "textures").string()) != std::string::npos;
  EXPECT_TRUE(named) << "an error naming the file and saying why";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureContentTest,
    ::testing::Values(
        Case{"Intact", [](const fs::path&, const fs::path&, const std::string&) {}, nullptr},
        Case{"ChangedAfterTheCatalogWasWritten",
             [](const fs::path& root, const fs::path&, const std::string& png) {
               // One extra byte changes the digest while the whole original PNG stays in front of
               // it.
               testing_support::WriteFile(root / "textures/Tex.png", png + "x");
             },
             "does not match its SHA-256"},
        Case{"LinkedFileOutsideTheFolder",
             [](const fs::path& root, const fs::path& outside, const std::string& png) {
               // The linked file holds the same bytes, so its digest still matches and only its
               // location is wrong.
               testing_support::WriteFile(outside / "Tex.png", png);
               fs::remove(root / "textures/Tex.png");
               fs::create_symlink(outside / "Tex.png", root / "textures/Tex.png");
             },
             "leads outside the content folder"},
        Case{"LinkedFolderOutsideTheFolder",
             [](const fs::path& root, const fs::path& outside, const std::string&) {
               fs::create_directories(outside);
               // Moving the folder frees its name for the link. Tex.png itself stays a regular
               // file; the link is one level above it.
               fs::rename(root / "textures", outside / "textures");
               fs::create_directory_symlink(outside / "textures", root / "textures");
             },
             "leads outside the content folder"},
        Case{"FifoInItsPlace",
             [](const fs::path& root, const fs::path&, const std::string&) {
               // mkfifo fails on an existing path, so the file goes first. Opening a FIFO for
               // reading normally blocks until a writer appears, so a loader that simply opened it
               // would hang here.
               fs::remove(root / "textures/Tex.png");
               ::mkfifo((root / "textures/Tex.png").c_str(), 0644);
             },
             "is a FIFO, not a regular file"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
