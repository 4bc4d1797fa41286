// The game manager: registry order, the one-second tick and periodic saves, focus and quit
// saves, and the mode switch of a game start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CoreFixture.h"
#include "app/GameSystems.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LoginManager.h"
#include "game/race/ResultManager.h"
#include "game/save/CacheResource.h"
#include "game/save/OfflineManager.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/SystemUnlockManager.h"

using core_test::CoreFixture;

namespace {
// The game manager with the game's own systems, as app/ lists them at start-up.
mc::GameManager* GameManagerWithTheGamesSystems() {
  mc::RegisterGameSystems();
  return mc::GameManager::Instance();
}

class GameManagerFixture : public CoreFixture {
 protected:
  mc::GameManager* gm = GameManagerWithTheGamesSystems();
  GameManagerFixture() { mc::CacheResource::CheckCacheDir(false); }
  std::filesystem::path SaveFile() const { return dir.Path() / "GameCache" / "SaveData.txt"; }
  void EnterMain() {
    mc::LevelManager* lm = mc::LevelManager::Instance();
    lm->CurLevel = "Main";
    lm->LevelPreStartEvent.Raise();
  }
  void Seconds(int s) { Frames(8 * s); }
};
}  // namespace

TEST_F(GameManagerFixture, SystemsInRegistryOrder) {
  const auto& systems = gm->Systems();
  ASSERT_EQ(systems.size(), 6u);
  EXPECT_EQ(systems[0].first, std::type_index(typeid(mc::LoginManager)));
  EXPECT_EQ(systems[1].first, std::type_index(typeid(mc::HomePanelManager)));
  EXPECT_EQ(systems[2].first, std::type_index(typeid(mc::OfflineManager)));
  EXPECT_EQ(systems[3].first, std::type_index(typeid(mc::PlayerManager)));
  EXPECT_EQ(systems[4].first, std::type_index(typeid(mc::ResultManager)));
  EXPECT_EQ(systems[5].first, std::type_index(typeid(mc::SystemUnlockManager)));
  EXPECT_NE(gm->GetManager<mc::PlayerManager>(), nullptr);
  EXPECT_EQ(gm->GetManager<mc::GameManager>(), nullptr) << "unregistered type";
}

TEST_F(GameManagerFixture, TicksBeforeMainOnlyKeepTheTimestamp) {
  gm->saveTime = 1;
  mc::TimeManager::SetLocalClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1234)); });
  Seconds(3);
  mc::TimeManager::SetLocalClock(nullptr);
  EXPECT_EQ(gm->CurTimestamp, 1234);
  EXPECT_EQ(gm->saveTimer, 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

class PeriodicSave : public GameManagerFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PeriodicSave, SavesOnTheNthTickInMain) {
  const auto [saveTime, firstSaveTick] = GetParam();
  gm->saveTime = saveTime;
  gm->OnGameInit();  // systems read their (empty) records
  EnterMain();
  Seconds(firstSaveTick - 1);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "tick " << firstSaveTick - 1;
  Seconds(1);
  EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "tick " << firstSaveTick;
  EXPECT_EQ(gm->saveTimer, 0);
}

INSTANTIATE_TEST_SUITE_P(SaveTimes, PeriodicSave,
                         ::testing::Values(std::pair{0, 1}, std::pair{1, 1}, std::pair{30, 30}));

TEST_F(GameManagerFixture, FocusLossSavesInMainOnly) {
  gm->OnGameInit();
  world.SendFocus(false);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "during start-up nothing is saved";
  EnterMain();
  world.SendFocus(true);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "regaining focus does nothing";
  world.SendFocus(false);
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
  std::filesystem::remove(SaveFile());
  world.SendQuit();
  EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "quitting saves too";
}

TEST_F(GameManagerFixture, FocusLossInMainWritesTheOfflineStartIntoTheSave) {
  gm->OnGameInit();
  auto* pm = gm->GetManager<mc::PlayerManager>();
  pm->cache.outLineTime.clear();
  EnterMain();
  world.SendFocus(false);
  EXPECT_FALSE(pm->cache.outLineTime.empty());
  std::ifstream in(SaveFile());
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find(pm->cache.outLineTime), std::string::npos) << saved;
}

TEST_F(GameManagerFixture, GameStartWithAModeSwitchesTheHomeManager) {
  auto* home = gm->GetManager<mc::HomePanelManager>();
  std::vector<mc::StageType> seen;
  home->ChangeGameModeEvent.Subscribe(this, [&](mc::StageType t) { seen.push_back(t); });
  gm->GameStart(mc::StageType::Contest);
  EXPECT_EQ(home->curStageType, mc::StageType::Contest);
  EXPECT_EQ(gm->curStageType, mc::StageType::Contest);
  gm->GameStart(mc::StageType::Normal);
  EXPECT_EQ(seen, (std::vector<mc::StageType>{mc::StageType::Contest, mc::StageType::Normal}));
}
