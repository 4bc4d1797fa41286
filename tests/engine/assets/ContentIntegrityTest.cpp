// Files of the local content folder are what the catalog says they are: a file whose SHA-256
// differs from its entry is refused, and so is one reached through a link that leads outside the
// content folder. Each refusal is an error naming the file; the load's failure callback runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/Assets.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::ContentFolder;
using testing_support::WriteFile;

namespace {

const char* kTable = R"({"rows":[1,2,3]})";

struct Case {
  const char* name;
  // Lays out the key "Table" (kind json) and "Blob" (kind blob, read by a loader) in the folder.
  void (*arrange)(ContentFolder& content, const fs::path& outside);
  const char* refused;  // in the error, or null when both load
};

class ContentIntegrityTest : public ::testing::TestWithParam<Case> {
 protected:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  ContentFolder content{tmp.Path() / "content"};
  eng::World world;
  eng::Assets* assets = world.AddSystem<eng::Assets>(world);
};

TEST_P(ContentIntegrityTest, RefusesFilesThatAreNotWhatTheCatalogSays) {
  const Case& tc = GetParam();
  tc.arrange(content, tmp.Path() / "outside");
  content.Publish(1);
  ASSERT_TRUE(assets->Initialize(content.Root().string()));
  // Kinds are registered once per process: the loader counts into a static the test resets.
  static int loaderCalls;
  loaderCalls = 0;
  eng::AssetKindRegistry::Instance().Register(
      "blob", [](eng::Assets&, const std::string&, const eng::AssetEntry&, std::string&) {
        ++loaderCalls;
        return std::make_shared<eng::Object>();
      });

  for (const char* key : {"Table", "Blob"}) {
    SCOPED_TRACE(key);
    bool loaded = false;
    std::string error;
    if (std::string(key) == "Table") {
      assets->LoadText(key, [&](const std::string& text) { loaded = text == kTable; },
                       [&](const std::string&, const std::string& e) { error = e; });
    } else {
      assets->LoadAsset<eng::Object>(key, [&](eng::Object*) { loaded = true; },
                                     [&](const std::string&, const std::string& e) { error = e; });
    }
    world.Tick(1.0 / 60.0);
    if (!tc.refused) {
      EXPECT_TRUE(loaded) << error;
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find(tc.refused), std::string::npos) << error;
    EXPECT_NE(error.find((content.Root() / (std::string(key) == "Table" ? "tables" : "blobs")).string()), std::string::npos)
        << "the error names the file: " << error;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, error));
  }
  if (tc.refused) {
    EXPECT_EQ(loaderCalls, 0) << "a refused file reached its loader";
  }
}

void Add(ContentFolder& c) {
  c.Add("Table", "tables/Table.json", kTable).Add("Blob", "blobs/Blob.bin", "blob bytes", "blob");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentIntegrityTest,
    ::testing::Values(
        Case{"Intact", [](ContentFolder& c, const fs::path&) { Add(c); }, nullptr},
        Case{"ChangedAfterTheCatalogWasWritten",
             [](ContentFolder& c, const fs::path&) {
               Add(c);
               WriteFile(c.Root() / "tables/Table.json", R"({"rows":[9]})");
               WriteFile(c.Root() / "blobs/Blob.bin", "other bytes");
             },
             "does not match its SHA-256"},
        Case{"LinkedFileOutsideTheFolder",
             [](ContentFolder& c, const fs::path& outside) {
               Add(c);
               // Same bytes, so only the link's target decides.
               WriteFile(outside / "Table.json", kTable);
               WriteFile(outside / "Blob.bin", "blob bytes");
               fs::remove(c.Root() / "tables/Table.json");
               fs::remove(c.Root() / "blobs/Blob.bin");
               fs::create_symlink(outside / "Table.json", c.Root() / "tables/Table.json");
               fs::create_symlink(outside / "Blob.bin", c.Root() / "blobs/Blob.bin");
             },
             "leads outside the content folder"},
        Case{"LinkedFolderOutsideTheFolder",
             [](ContentFolder& c, const fs::path& outside) {
               Add(c);
               fs::create_directories(outside);
               fs::rename(c.Root() / "tables", outside / "tables");
               fs::rename(c.Root() / "blobs", outside / "blobs");
               fs::create_directory_symlink(outside / "tables", c.Root() / "tables");
               fs::create_directory_symlink(outside / "blobs", c.Root() / "blobs");
             },
             "leads outside the content folder"},
        Case{"FifoInPlaceOfTheFile",  // read without waiting for a writer that never comes
             [](ContentFolder& c, const fs::path&) {
               Add(c);
               for (const char* f : {"tables/Table.json", "blobs/Blob.bin"}) {
                 fs::remove(c.Root() / f);
                 ::mkfifo((c.Root() / f).c_str(), 0644);
               }
             },
             "is a FIFO, not a regular file"},
        Case{"LinkInsideTheFolder",
             [](ContentFolder& c, const fs::path&) {
               Add(c);
               fs::rename(c.Root() / "tables", c.Root() / "real_tables");
               fs::rename(c.Root() / "blobs", c.Root() / "real_blobs");
               fs::create_directory_symlink("real_tables", c.Root() / "tables");
               fs::create_directory_symlink("real_blobs", c.Root() / "blobs");
             },
             nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
