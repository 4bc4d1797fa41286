// The game manager: registry order, the one-second tick and periodic saves, focus and quit
// saves, and the mode switch of a game start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
#include "game/save/PlayerSaveDataJson.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/SystemUnlockManager.h"

using core_test::CoreFixture;

namespace {
// The game manager with the game's own systems, as app/ lists them at start-up.
mc::GameManager* GameManagerWithTheGamesSystems() {
  // The systems are registered before the instance is asked for, so the manager a case receives
  // has them listed.
  mc::RegisterGameSystems();
  return mc::GameManager::Instance();
}

class GameManagerFixture : public CoreFixture {
 protected:
  // The base fixture is constructed before this member, so the data path already points at the
  // temporary directory and the world exists.
  mc::GameManager* gm = GameManagerWithTheGamesSystems();
  // False selects the mode with one file per key, which is why SaveFile looks for SaveData.txt;
  // with true the records share db.data.
  GameManagerFixture() { mc::CacheResource::CheckCacheDir(false); }
  std::filesystem::path SaveFile() const { return dir.Path() / "GameCache" / "SaveData.txt"; }
  // Stands in for a real level change. The level name is set before the event is raised, so that a
  // subscriber reading CurLevel already finds Main.
  void EnterMain() {
    mc::LevelManager* lm = mc::LevelManager::Instance();
    lm->CurLevel = "Main";
    lm->LevelPreStartEvent.Raise();
  }
  // Eight frames of 1/8 s add up to exactly one second, so s seconds bring s ticks of the manager
  // without rounding drift.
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
  // With this setting the first tick in Main would save, so the missing file after three ticks is
  // due to the level and not to a long interval.
  gm->saveTime = 1;
  mc::TimeManager::SetLocalClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1234)); });
  Seconds(3);
  // The clock override is static and would otherwise carry over into later cases.
  mc::TimeManager::SetLocalClock(nullptr);
  EXPECT_EQ(gm->CurTimestamp, 1234);
  EXPECT_EQ(gm->saveTimer, 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

class PeriodicSave : public GameManagerFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

// With saveTime 30, 29 seconds pass without a file and the 30th writes it. A saveTime of 0 acts
// like 1: no frame runs before the first check and the first tick saves. The timer is back at 0
// after each save, ready for the next interval.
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
  // The file left by the focus loss would satisfy the last check by itself, so it is removed
  // before quitting.
  std::filesystem::remove(SaveFile());
  world.SendQuit();
  EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "quitting saves too";
}

TEST_F(GameManagerFixture, FocusLossInMainWritesTheOfflineStartIntoTheSave) {
  gm->OnGameInit();
  auto* pm = gm->GetManager<mc::PlayerManager>();
  // Emptied first, so that a value found after the focus loss must have been written by it.
  pm->cache.outLineTime.clear();
  EnterMain();
  world.SendFocus(false);
  EXPECT_FALSE(pm->cache.outLineTime.empty());
  std::ifstream in(SaveFile());
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Finding the same text in the file fixes the order: the offline start is stamped before the
  // record is written. Stamped afterwards, it would be in memory only.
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
  // One event for each start, in call order; a repeated or dropped event would change the list.
  EXPECT_EQ(seen, (std::vector<mc::StageType>{mc::StageType::Contest, mc::StageType::Normal}));
}

namespace {

class SaveAtOnce : public GameManagerFixture {
 protected:
  // The base constructor has chosen one file per key, so this switches both the cache and the
  // manager to a single file. It happens before OnGameInit, so the systems read their records in
  // the mode the case saves in.
  SaveAtOnce() {
    mc::CacheResource::CheckCacheDir(true);
    gm->saveInOne = true;
    gm->OnGameInit();
    EnterMain();
  }
  std::filesystem::path Db() const { return dir.Path() / "GameCache" / "db.data"; }
  // The record as the file on disk holds it.
  mc::PlayerSaveData OnDisk() {
    // Emptying the memory copy first makes Load return what LoadDB read from the file; otherwise a
    // value that never reached the disk could pass.
    mc::CacheResource::_data.clear();
    EXPECT_TRUE(mc::CacheResource::LoadDB());
    mc::PlayerSaveData d;
    std::string error;
    const auto text = mc::CacheResource::Load("SaveData");
    EXPECT_TRUE(text && mc::PlayerSaveDataJson::FromJson(*text, d, error)) << error;
    return d;
  }
  int SavedLines() const {
    int n = 0;
    // rfind with position 0 tests for a prefix, and the comparison adds 1 for each line that
    // matches.
    for (const auto& l : logs.Lines()) n += l.text.rfind("Progress saved after ", 0) == 0;
    return n;
  }
};

}  // namespace

// A payout, a purchase, an unlock or a stage result is on disk at the end of its frame, long
// before the periodic save; the changes of one frame make one save.
TEST_F(SaveAtOnce, MoneyUnlocksAndStageResultsReachTheDiskInTheirFrame) {
  // Puts the periodic save far out of reach, so a file that appears after one frame comes from the
  // change itself.
  gm->saveTime = 1000;
  // The cases share one player and build on each other, so their order matters: 250 is paid out,
  // 40 more makes 290, and a purchase of 90 leaves 200. Unlock ids count from 1 while the lists
  // count from 0, so skin 4 is entry 3 and motorbike 6 is entry 5.
  const struct {
    const char* name;
    std::function<void(mc::PlayerManager&)> change;
    std::function<bool(const mc::PlayerSaveData&)> onDisk;
  } cases[] = {
      {"payout", [](auto& p) { p.AddMoney(250); }, [](auto& d) { return d.Moneys == 250; }},
      {"payout and level up",
       [](auto& p) {
         p.AddMoney(40);
         p.LevelUp();
       },
       [](auto& d) { return d.Moneys == 290 && d.Level == 2; }},
      {"purchase", [](auto& p) { p.CostMoney(90); }, [](auto& d) { return d.Moneys == 200; }},
      {"box upgrade", [](auto& p) { p.FirstBoxUpGrade(); }, [](auto& d) { return d.firstboxLevel == 2; }},
      {"speed upgrade", [](auto& p) { p.SpeedUpGrade(); }, [](auto& d) { return d.speedLevel == 2; }},
      {"earnings upgrade", [](auto& p) { p.OfflineUpGrade(); }, [](auto& d) { return d.bonusPlusLevel == 2; }},
      {"skin unlock", [](auto& p) { p.SkinUnlock(4); }, [](auto& d) { return d.SkinDataList[3].open; }},
      {"motorbike unlock", [](auto& p) { p.MotoSkinUnlock(6); }, [](auto& d) { return d.MotoSkinDataList[5].open; }},
      {"bonus stage", [](auto& p) { p.BonusStageFinish(); }, [](auto& d) { return d.mapType == 2; }},
  };
  auto* pm = gm->GetManager<mc::PlayerManager>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file of the previous case means the one found after the frame was written for
    // this change.
    std::filesystem::remove(Db());
    logs.Clear();
    c.change(*pm);
    Frames(1);
    ASSERT_TRUE(std::filesystem::exists(Db()));
    EXPECT_TRUE(c.onDisk(OnDisk()));
    // The payout with a level up makes two changes in one frame and must still log a single save.
    EXPECT_EQ(1, SavedLines());
    // Removed again so that a second save in the next frame, where nothing has changed, would show
    // as a new file.
    std::filesystem::remove(Db());
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(Db())) << "one change, one save";
  }
}

// "Progress saved" means the file is on disk, in either mode: a save folder that cannot be
// written to (here a plain file stands where the folder should be) logs the failure and no line.
TEST_F(GameManagerFixture, ASaveThatFailsIsNotReportedAsSaved) {
  gm->OnGameInit();
  EnterMain();
  auto* pm = gm->GetManager<mc::PlayerManager>();
  const std::filesystem::path folder = dir.Path() / "GameCache";
  auto savedLines = [this] {
    int n = 0;
    for (const auto& l : logs.Lines()) n += l.text.rfind("Progress saved after ", 0) == 0;
    return n;
  };
  auto errors = [this] {
    int n = 0;
    for (const auto& l : logs.Lines()) n += l.level == eng::LogLevel::Error && l.text.rfind("Saving ", 0) == 0;
    return n;
  };
  for (const bool oneFile : {true, false}) {  // per-key last: the mode the other tests start in
    SCOPED_TRACE(oneFile ? "one file" : "per key");
    mc::CacheResource::CheckCacheDir(oneFile);
    gm->saveInOne = oneFile;
    logs.Clear();
    pm->AddMoney(10);
    Frames(1);
    // Shows that a payout does log its line while the folder is usable, so the 0 expected further
    // down can't come from a save that was never tried.
    EXPECT_EQ(1, savedLines()) << "a save that reached the disk";

    std::filesystem::remove_all(folder);
    // A plain file under the folder's name keeps the save from creating or opening anything
    // beneath it.
    std::ofstream(folder) << "not a folder";
    logs.Clear();
    // The first payout is already saved, so a new change is needed to make the manager try again.
    pm->AddMoney(10);
    Frames(1);
    EXPECT_GT(errors(), 0) << "the failure is told";
    EXPECT_EQ(0, savedLines());
    // Clears the name, so the next mode can have its folder there again.
    std::filesystem::remove(folder);
  }
}

// Before the first tick the game manager already knows the time: a quit in the first second
// does not store timestamp 0.
TEST_F(SaveAtOnce, QuitInTheFirstSecondSavesTheCurrentTime) {
  // No frame has run since the fixture entered Main, so the manager has not ticked when the quit
  // arrives.
  mc::TimeManager::SetLocalClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1234)); });
  world.SendQuit();
  // Reset before the ASSERT below, which leaves the function on failure and would skip a later
  // reset.
  mc::TimeManager::SetLocalClock(nullptr);
  mc::CacheResource::_data.clear();
  ASSERT_TRUE(mc::CacheResource::LoadDB());
  EXPECT_NE(0, mc::CacheResource::cacheTime);
}
