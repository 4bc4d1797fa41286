// An update whose install is cut short by a crash, at each step of moving files in: the next
// update (or the next start) must find the old files it moved aside and put the folder back,
// so the catalog and the files agree, all old or, once the catalog was replaced, all new.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentStage.h"
#include "engine/assets/Sha256.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::ContentFolder;
using testing_support::ReadFile;

namespace {

struct CrashCase {
  const char* name;
  const char* step;  // the step of Commit the process dies after
  int count;         // its n-th occurrence
  bool newContent;   // what the folder holds once recovered
  bool byAssets;     // recovered by the asset system's start rather than by the next update
};

class ContentStageCrash : public ::testing::TestWithParam<CrashCase> {
 protected:
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  ContentFolder content{tmp.Path() / "content"};
};

TEST_P(ContentStageCrash, TheNextUpdateFindsTheFolderWholeAndTheBackupsUsed) {
  const CrashCase& tc = GetParam();
  content.Add("A", "a/A.json", "A1").Add("C", "C.json", "C1").Publish(1);
  eng::AssetCatalog next = content.Catalog();
  next.version = 2;
  next.Put({"A", "a/A.json", "json", eng::Sha256::Of("A2")});
  next.Put({"B", "b/B.json", "json", eng::Sha256::Of("B2")});
  next.Put({"C", "C.json", "json", eng::Sha256::Of("C2")});

  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The update, dying at the chosen step: no destructor, no clean-up runs.
    eng::ContentStage stage(content.Root());
    std::string err;
    int seen = 0;
    stage.onStep = [&](std::string_view step) {
      if (step == tc.step && ++seen == tc.count) _exit(0);
    };
    const bool ok = stage.Begin(err) && stage.Add("a/A.json", "A2", eng::Sha256::Of("A2"), err) &&
                    stage.Add("b/B.json", "B2", eng::Sha256::Of("B2"), err) &&
                    stage.Add("C.json", "C2", eng::Sha256::Of("C2"), err) && stage.Commit(next.ToJson(), err);
    _exit(ok ? 3 : 4);  // the crash point was never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the update did not reach its crash point";

  std::string err;
  if (tc.byAssets) {
    eng::World world;
    auto* assets = world.AddSystem<eng::Assets>(world);
    ASSERT_TRUE(assets->Initialize(content.Root().string()));
  } else {
    eng::ContentStage again(content.Root());
    ASSERT_TRUE(again.Begin(err)) << err;
  }
  EXPECT_FALSE(fs::exists(content.Root() / eng::ContentStage::kFolder));

  auto catalog = eng::AssetCatalog::Read((content.Root() / "catalog.json").string(), err);
  ASSERT_TRUE(catalog) << err;
  EXPECT_EQ(catalog->version, tc.newContent ? 2 : 1);
  for (auto& [key, e] : catalog->Entries()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(eng::Sha256::Of(ReadFile(content.Root() / e.file)), e.sha256) << "the file is not what the catalog lists";
  }
  EXPECT_EQ(ReadFile(content.Root() / "a/A.json"), tc.newContent ? "A2" : "A1");
  EXPECT_EQ(ReadFile(content.Root() / "C.json"), tc.newContent ? "C2" : "C1");
  EXPECT_EQ(fs::exists(content.Root() / "b/B.json"), tc.newContent);
}

// Staged in order A (replaces a file), B (new), C (replaces a file).
INSTANTIATE_TEST_SUITE_P(
    Steps, ContentStageCrash,
    ::testing::Values(CrashCase{"FirstMovedAside", "aside", 1, false, false},
                      CrashCase{"FirstPlaced", "placed", 1, false, false},
                      CrashCase{"NewFilePlaced", "placed", 2, false, true},
                      CrashCase{"SecondMovedAside", "aside", 2, false, false},
                      CrashCase{"AllPlaced", "placed", 3, false, true},
                      CrashCase{"CatalogReplaced", "catalog", 1, true, false},
                      CrashCase{"CatalogReplacedSeenAtStart", "catalog", 1, true, true}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

}  // namespace
