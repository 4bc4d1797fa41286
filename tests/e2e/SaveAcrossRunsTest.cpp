// A run leaves its save under <data dir>/GameCache/ and the next run starts from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameBoot.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/save/PlayerManager.h"

namespace {
mc::PlayerManager* Player() { return mc::GameManager::Instance()->GetManager<mc::PlayerManager>(); }
// The manager does not exist yet in the early frames, which counts as not started.
bool MainStarted() {
  mc::LevelManager* lm = mc::LevelManager::RawInstance();
  return lm && lm->LevelIsStart();
}
}  // namespace

TEST(SaveAcrossRuns, QuittingInMainSavesAndTheNextRunReadsItBack) {
  testing_support::TempDir dir;
  {
    // Both games use the same directory, and the inner scope destroys the first before the second
    // is built, so they never run side by side.
    e2e::GameBoot first(dir.Str());
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(first.RunUntil(MainStarted, 600));
    Player()->AddMoney(321);
    first.world.SendQuit();
  }
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "GameCache" / "db.data"));
  e2e::GameBoot second(dir.Str());
  ASSERT_TRUE(second.Start());
  ASSERT_TRUE(second.RunUntil(MainStarted, 600));
  // The whole balance is compared, so the first run has to begin with no money.
  EXPECT_EQ(Player()->Player().Moneys, 321);
}
