/*
 * Runs PlayerManager against a save record on disk and checks what the live cache, the stored
 * text, the events and the log hold after an operation. The fixture points the manager's hooks at
 * a call list and at one OfflineManager, so sounds and effects can be compared in order. Tests
 * mostly begin with Started, which runs Init over whatever SaveData.txt holds, including text
 * planted by StartedFrom; Stored parses the record back from the store. Managers started in one
 * test share that file, the log and the call list, so a case removes or clears whatever a previous
 * one would spoil.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/config/AttributeLevelConfigContainer.h"
#include "game/config/ConfigManager.h"
#include "game/save/OfflineManager.h"
#include "game/save/PlayerManager.h"
#include "game/save/PlayerSaveDataJson.h"
#include "tests/game/save/SaveTestFixture.h"

namespace {

using mc::CacheResource;
using mc::MapType;
using mc::PlayerManager;
using mc::SkinBonusType;
using save_test::ReadFile;
using save_test::WriteFile;

// Builds the list text as the store writes it, without spaces and with only id 1 open: SkinList(2)
// gives [{"Id":1,"open":true},{"Id":2,"open":false}].
std::string SkinList(int count) {
  std::string s = "[";
  for (int id = 1; id <= count; ++id) {
    if (id > 1) s += ",";
    s += "{\"Id\":" + std::to_string(id) + ",\"open\":" + (id == 1 ? "true" : "false") + "}";
  }
  return s + "]";
}

// The hooks made here capture the fixture, so a manager must not outlive it; the tests keep theirs
// in local variables.
class SavePlayerManager : public save_test::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // In this mode the record lies in a SaveData.txt of its own, which the tests read and plant
    // directly. It needs the base set-up first.
    StartIn(false);
  }
  // A player manager wired the way the game wires it, recording what it asks of others.
  std::unique_ptr<PlayerManager> Make() {
    auto pm = std::make_unique<PlayerManager>();
    pm->hooks.playEffectAudio = [this](const std::string& s) { calls.push_back("sound " + s); };
    pm->hooks.firstBoxUpGradeEff = [this] { calls.push_back("box effect"); };
    pm->hooks.speedUpGradeEff = [this] { calls.push_back("speed effect"); };
    pm->hooks.moneyUpGradeEff = [this] { calls.push_back("money effect"); };
    // A constant keeps the results independent of the machine's clock.
    pm->hooks.curTimestamp = [] { return std::int64_t{1715956200}; };
    // Every manager gets the same object, so after a second start `offline` holds the result of
    // that start, not of the first.
    pm->hooks.offlineManager = [this] { return &offline; };
    return pm;
  }
  std::unique_ptr<PlayerManager> Started() {
    auto pm = Make();
    // Init loads the record, or builds the first-start one, and passes its leave time on to
    // `offline`. Make alone leaves the cache unloaded.
    pm->Init();
    return pm;
  }
  // What the store holds for the record right now.
  mc::PlayerSaveData Stored() {
    const auto text = CacheResource::Load("SaveData");
    mc::PlayerSaveData d;
    std::string error;
    // The && keeps an absent text from being dereferenced. A failure is recorded but does not stop
    // the test: the caller still gets a record, with default values where nothing was read.
    EXPECT_TRUE(text && mc::PlayerSaveDataJson::FromJson(*text, d, error)) << error;
    return d;
  }

  // A player manager started on `json` as the stored record.
  std::unique_ptr<PlayerManager> StartedFrom(const std::string& json) {
    // The three leading bytes are the UTF-8 byte order mark that the store puts before its own
    // text, so a planted record looks like a saved one. The file has to be in place before Init
    // runs.
    WriteFile(CacheDir() / "SaveData.txt", "\xEF\xBB\xBF" + json);
    return Started();
  }
  int Warnings() const {
    int n = 0;
    // Adds 1 for each line at Warning level; errors and infos do not count. The total covers
    // everything since the last logs.Clear(), which is why table tests clear the log for each row.
    for (const auto& l : logs.Lines()) n += l.level == eng::LogLevel::Warning;
    return n;
  }

  std::vector<std::string> calls;
  mc::OfflineManager offline;
};

TEST_F(SavePlayerManager, FirstStartStoresExactlyThisText) {
  // Adjacent literals join into one string, so the breaks inside "0.0" and inside the leave time
  // add nothing to the text.
  const std::string expected =
      "{\"Level\":1,\"StageLevel\":0,\"mapType\":1,\"PlayerName\":\"我\",\"RaceLevel\":1,\"BonusStage\":0,"
      "\"Moneys\":0,\"firstboxLevel\":1,\"bonusPlusLevel\":1,\"speedLevel\":1,\"curFreeMotoSkinProgress\":0."
      "0,"
      "\"curFreeSkinProgress\":0.0,\"curSkinId\":1,\"curMotoSkinId\":1,\"SkinDataList\":" +
      SkinList(36) + ",\"MotoSkinDataList\":" + SkinList(18) +
      ",\"outLineTime\":\"2024/5/17 "
      "14:30:00\",\"audioSwitch\":true,\"shockSwitch\":true,\"contestUnLock\":false,"
      "\"raceNum\":0,\"totalTrophy\":0}";
  auto pm = Started();
  pm->Save(1);
  const auto bytes = ReadFile(CacheDir() / "SaveData.txt");
  // Comparing bytes pins the member order, the number format and the absence of spaces, along with
  // the byte order mark.
  EXPECT_EQ("\xEF\xBB\xBF" + expected, std::string(bytes.begin(), bytes.end()));
}

TEST_F(SavePlayerManager, FirstStartRecordIsStoredAndReadBack) {
  auto pm = Started();
  const mc::PlayerSaveData& d = pm->cache;
  EXPECT_EQ(1, d.Level);
  EXPECT_EQ(0, d.StageLevel);
  EXPECT_EQ(1, d.mapType);
  EXPECT_EQ(0, d.BonusStage);
  EXPECT_EQ(0, d.Moneys);
  EXPECT_EQ(1, d.firstboxLevel);
  EXPECT_EQ(1, d.bonusPlusLevel);
  EXPECT_EQ(1, d.speedLevel);
  EXPECT_EQ(1, d.curSkinId);
  EXPECT_EQ(1, d.curMotoSkinId);
  ASSERT_EQ(36u, d.SkinDataList.size());
  ASSERT_EQ(18u, d.MotoSkinDataList.size());
  // The lists are in id order, so skin n sits at index n - 1.
  EXPECT_EQ((mc::SkinData{1, true}), d.SkinDataList[0]);
  EXPECT_EQ((mc::SkinData{36, false}), d.SkinDataList[35]);
  EXPECT_EQ((mc::SkinData{18, false}), d.MotoSkinDataList[17]);
  EXPECT_TRUE(d.audioSwitch);
  EXPECT_TRUE(d.shockSwitch);
  EXPECT_EQ("我", d.PlayerName);
  EXPECT_EQ("2024/5/17 14:30:00", d.outLineTime);
  EXPECT_EQ(MapType::Zone1, pm->CurMapType);
  EXPECT_EQ("2024/5/17 14:30:00", offline.baseData);
  // The leave time of a first start is the current time, so no time has passed and no bonus is
  // due.
  EXPECT_FALSE(offline.LoginBonus);

  // 1234 differs from the first-start 0, so the second manager can match the whole record only by
  // reading what Save wrote.
  pm->cache.Moneys = 1234;
  pm->Save(1);
  auto again = Started();
  EXPECT_EQ(pm->cache, again->cache);
}

TEST_F(SavePlayerManager, OneFileModeReadsTheStoredRecordAtInit) {
  // _data is static, so entries from the fixture's first mode are dropped before the switch.
  CacheResource::_data.clear();
  StartIn(true);
  auto pm = Started();
  pm->cache.Moneys = 77;
  pm->cache.mapType = 3;
  pm->Save(1);
  // The record must be written out by SaveDB before _data is cleared again below. The 77 and zone
  // 3 found by the next manager then come from storage and not from memory.
  ASSERT_TRUE(CacheResource::SaveDB(1));

  // A new run: the boot component sets the mode before the game systems initialise.
  CacheResource::_data.clear();
  StartIn(true);
  auto next = Started();
  EXPECT_EQ(77, next->cache.Moneys);
  EXPECT_EQ(MapType::Zone3, next->CurMapType);
}

TEST_F(SavePlayerManager, DamagedRecordStartsFromDefaultsAndKeepsACopy) {
  // The closing brace is absent, so the text as a whole cannot be parsed. That is a different case
  // from a readable record with one bad member, which keeps the rest.
  WriteFile(CacheDir() / "SaveData.txt", std::string("\xEF\xBB\xBF{\"Moneys\":\"lots\""));
  auto pm = Started();
  EXPECT_EQ(1, pm->cache.Level);
  EXPECT_EQ(0, pm->cache.Moneys);
  bool logged = false;
  for (const auto& l : logs.Lines())
    logged |= l.level == eng::LogLevel::Error && l.text.find("SaveData") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ("\xEF\xBB\xBF{\"Moneys\":\"lots\"", [&] {
    // The copy's name ends in the test clock's time, 2024/5/17 14:30:00 written as
    // 20240517-143000, and its bytes equal the damaged file's, mark included.
    auto b = ReadFile(CacheDir() / "SaveData.txt.corrupt-20240517-143000");
    return std::string(b.begin(), b.end());
  }());
}

TEST_F(SavePlayerManager, StageCadenceAndZoneCycle) {
  auto pm = Started();
  std::vector<int> levels;
  pm->LevelChangeEvent.Subscribe(this, [&](int v) { levels.push_back(v); });
  // BonusStage starts at 0, counts up to 4 and returns to 0 on the fifth win.
  const int bonusAfter[] = {1, 2, 3, 4, 0};
  for (int i = 0; i < 5; ++i) {
    pm->LevelUp();
    EXPECT_EQ(bonusAfter[i], pm->cache.BonusStage) << "after win " << i + 1;
  }
  EXPECT_EQ(6, pm->cache.Level);
  EXPECT_EQ(5, pm->cache.StageLevel);

  pm->BonusStageFinish();
  // Finishing the bonus stage leaves 1, not 0. By the steps above (1 to 2, 3, 4, then 0) the
  // following round takes four wins where the first took five.
  EXPECT_EQ(1, pm->cache.BonusStage);
  EXPECT_EQ(2, pm->cache.mapType);
  EXPECT_EQ(MapType::Zone2, pm->CurMapType);
  EXPECT_EQ(6, pm->cache.Level);  // a bonus stage is not counted
  // The values match StageLevel after each win, not Level, which is one higher. The bonus stage
  // raises the event too, with the unchanged 5.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 5}), levels);

  // Only CurMapType is set here, while cache.mapType still holds 2. The result 1 shows that the
  // next zone is counted from CurMapType (5 wraps to 1; from 2 it would be 3) and then written
  // back to the record.
  pm->CurMapType = MapType::Zone5;
  pm->BonusStageFinish();
  EXPECT_EQ(MapType::Zone1, pm->CurMapType);
  EXPECT_EQ(1, pm->cache.mapType);
}

TEST_F(SavePlayerManager, MoneyNeverGoesBelowZeroAndEveryChangeIsAnnounced) {
  auto pm = Started();
  std::vector<int> seen;
  pm->CoinChangeEvent.Subscribe(this, [&](int v) { seen.push_back(v); });
  pm->AddMoney(300);
  // The comparison includes the exact amount: with 300 in hand, 300 is affordable and 301 is not.
  EXPECT_TRUE(pm->HasMoney(300));
  EXPECT_FALSE(pm->HasMoney(301));
  pm->CostMoney(100);
  pm->CostMoney(500);
  // The event carries the new balance, not the change. Paying 500 out of 200 ends at 0, and that
  // is announced like any other change.
  EXPECT_EQ((std::vector<int>{300, 200, 0}), seen);
  EXPECT_EQ((std::vector<std::string>{"sound CoinsSFX"}), calls);  // only gains ring

  // 2147483000 + 1000 is 353 above the largest int, so the sum has to be limited before it is
  // stored.
  pm->cache.Moneys = 2147483000;
  pm->AddMoney(1000);
  EXPECT_EQ(2147483647, pm->cache.Moneys);  // saturates instead of wrapping negative
}

TEST_F(SavePlayerManager, UpgradesRaiseTheirLevelEventSoundAndEffect) {
  // Member pointers name the method, the level field and the event of each upgrade, so one loop
  // checks that a purchase touches its own three.
  const struct {
    const char* name;
    void (PlayerManager::*buy)();
    int mc::PlayerSaveData::*level;
    eng::Event<> PlayerManager::*event;
    const char* effect;
  } cases[] = {
      {"first box", &PlayerManager::FirstBoxUpGrade, &mc::PlayerSaveData::firstboxLevel,
       &PlayerManager::FirstBoxLvUpEvent, "box effect"},
      {"speed", &PlayerManager::SpeedUpGrade, &mc::PlayerSaveData::speedLevel, &PlayerManager::SpeedLvUpEvent,
       "speed effect"},
      {"earnings", &PlayerManager::OfflineUpGrade, &mc::PlayerSaveData::bonusPlusLevel,
       &PlayerManager::OfflineLvUpEvent, "money effect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pm = Started();
    // The list belongs to the fixture and would still hold the previous row's sound and effect.
    calls.clear();
    int raised = 0;
    ((*pm).*c.event).Subscribe(this, [&] { ++raised; });
    ((*pm).*c.buy)();
    EXPECT_EQ(2, pm->cache.*c.level);
    EXPECT_EQ(1, raised);
    // The order counts: the sound comes before the effect. All three upgrades share the sound
    // named "speed"; only the effect tells them apart.
    EXPECT_EQ((std::vector<std::string>{"sound speed", c.effect}), calls);
  }
  auto pm = Started();
  // GetMoveSpeedLv reads the level from the cache at the call: for the same argument 10, level 3
  // gives 1.0 and level 1 gives exactly zero.
  pm->cache.speedLevel = 3;
  EXPECT_FLOAT_EQ(1.0f, pm->GetMoveSpeedLv(10));
  pm->cache.speedLevel = 1;
  EXPECT_EQ(0.0f, pm->GetMoveSpeedLv(10));
}

TEST_F(SavePlayerManager, UpgradePriceIsTheTablePriceOfTheCurrentLevel) {
  auto pm = Started();
  // This check must come before the ConfigManager below is created; without a table the price is
  // 0.
  EXPECT_EQ(0, pm->GetUpgradePrice(mc::AttributeType::Speed));  // no configuration yet

  // Creating the ConfigManager is enough for the player manager to find the table; nothing is
  // handed over to it.
  mc::ConfigManager config;
  auto* table = config.GetContainer<mc::AttributeLevelConfigContainer>();
  auto row = std::make_unique<mc::AttributeLevelConfigBean>();
  row->AttrType = mc::AttributeType::Speed;
  row->JsonDatas(R"([{"level":1,"price":100},{"level":2,"price":250},{"level":3,"price":1}])");
  // The container takes ownership, so the row has to be filled before the move; afterwards `row`
  // is empty.
  table->dataList.push_back(std::move(row));

  const struct {
    int level;
    // The price is looked up by level and need not rise: level 3 costs 1 after 250 for level 2.
    // Level 4 lies past the last entry and gives 0.
    int price;
  } cases[] = {{1, 100}, {2, 250}, {3, 1}, {4, 0}};
  for (const auto& c : cases) {
    pm->cache.speedLevel = c.level;
    EXPECT_EQ(c.price, pm->GetUpgradePrice(mc::AttributeType::Speed)) << "level " << c.level;
  }
  EXPECT_EQ(0, pm->GetUpgradePrice(mc::AttributeType::Box));  // no row for that upgrade
}

TEST_F(SavePlayerManager, SkinProgressBelowOneCallsBackAtOnce) {
  for (SkinBonusType kind : {SkinBonusType::MotoSkin, SkinBonusType::CharaSkin}) {
    // The first round stores 0.8 for the motorbike skin. If that record stayed, the second round
    // would find it in the field it expects to be zero.
    std::filesystem::remove(CacheDir() / "SaveData.txt");
    auto pm = Started();
    // This setting decides which of the two progress fields changes, although the method called
    // below names only one kind.
    pm->skinBonusType = kind;
    int done = 0, rewards = 0;
    pm->SkinBonusGetEvent.Subscribe(this, [&](SkinBonusType) { ++rewards; });
    pm->AddCurMotoSkinBonusProgress(0.8f, [&] { ++done; });
    EXPECT_EQ(1, done);
    EXPECT_EQ(0, rewards);
    // The record is read back without a call to Save, so the progress must have been stored by the
    // operation itself.
    const mc::PlayerSaveData stored = Stored();
    EXPECT_EQ(0.8f,
              kind == SkinBonusType::MotoSkin ? stored.curFreeMotoSkinProgress : stored.curFreeSkinProgress);
    EXPECT_EQ(0.0f,
              kind == SkinBonusType::MotoSkin ? stored.curFreeSkinProgress : stored.curFreeMotoSkinProgress);
  }
}

TEST_F(SavePlayerManager, SkinProgressReachingOneWaitsForTheRewardScreen) {
  auto pm = Started();
  pm->skinBonusType = SkinBonusType::MotoSkin;
  pm->cache.curFreeMotoSkinProgress = 0.8f;
  int done = 0;
  std::vector<SkinBonusType> rewards;
  pm->SkinBonusGetEvent.Subscribe(this, [&](SkinBonusType k) { rewards.push_back(k); });
  pm->AddCurMotoSkinBonusProgress(1.0f, [&] { ++done; });
  EXPECT_EQ(std::vector<SkinBonusType>{SkinBonusType::MotoSkin}, rewards);
  // With a full bar the callback is kept back until SkinResultCallBack; running it here would move
  // on before the reward is shown.
  EXPECT_EQ(0, done);
  EXPECT_EQ(0.0f, pm->cache.curFreeMotoSkinProgress);
  // The progress restarts at zero with nothing carried over, and that is stored before the reward
  // screen is done, so a restart at this point does not find a full bar.
  EXPECT_EQ(0.0f, Stored().curFreeMotoSkinProgress);
  pm->SkinResultCallBack();
  EXPECT_EQ(1, done);
}

TEST_F(SavePlayerManager, RandomSkinIsALockedOneOfTheCurrentKind) {
  auto pm = Started();
  // Skin 1 is open from the start, so one more unlock in each list leaves 36 - 2 = 34 and 18 - 2 =
  // 16 locked entries, the count - 2 expected below.
  pm->SkinUnlock(5);
  pm->MotoSkinUnlock(2);
  for (SkinBonusType kind : {SkinBonusType::CharaSkin, SkinBonusType::MotoSkin}) {
    pm->skinBonusType = kind;
    const int count = kind == SkinBonusType::MotoSkin ? 18 : 36;
    std::set<int> seen;
    // If the draw is even, the chance that 2000 tries miss one of 34 skins is about 34 *
    // (33/34)^2000, far too small to make the test fail now and then.
    for (int i = 0; i < 2000; ++i) {
      const auto s = pm->GetRandomSkinData();
      ASSERT_TRUE(s);
      EXPECT_FALSE(s->open);
      seen.insert(s->Id);
    }
    EXPECT_EQ(static_cast<std::size_t>(count - 2), seen.size());  // every locked one, none open
    EXPECT_FALSE(seen.count(1));
  }
  // The loop above ended on MotoSkin, so this is the list the next draw uses. With every entry
  // open the result is empty.
  for (auto& s : pm->cache.MotoSkinDataList) s.open = true;
  EXPECT_EQ(std::nullopt, pm->GetRandomSkinData());  // nothing left to win

  pm->cache.SkinDataList.clear();  // a record stored without its lists
  pm->skinBonusType = SkinBonusType::CharaSkin;
  // An empty list is refilled before the draw, so the call returns a skin instead of reporting
  // that nothing is left.
  EXPECT_TRUE(pm->GetRandomSkinData());
  EXPECT_EQ(36u, pm->cache.SkinDataList.size());
}

TEST_F(SavePlayerManager, OperationsThatSaveAtOnce) {
  // Each row pairs an operation with a check on the stored record. Unlocking skin 1, which is
  // already open, and setting a flag must write the file as well, even though the checked values
  // are those of a first start.
  const struct {
    const char* name;
    std::function<void(PlayerManager&)> op;
    std::function<bool(const mc::PlayerSaveData&)> stored;
  } cases[] = {
      {"unlock skin", [](PlayerManager& p) { p.SkinUnlock(7); },
       [](const mc::PlayerSaveData& d) { return d.SkinDataList[6].open; }},
      {"unlock open skin", [](PlayerManager& p) { p.SkinUnlock(1); },
       [](const mc::PlayerSaveData& d) { return d.SkinDataList[0].open && !d.SkinDataList[1].open; }},
      {"unlock moto skin", [](PlayerManager& p) { p.MotoSkinUnlock(18); },
       [](const mc::PlayerSaveData& d) { return d.MotoSkinDataList[17].open; }},
      {"audio", [](PlayerManager& p) { p.SetAudio(false); },
       [](const mc::PlayerSaveData& d) { return !d.audioSwitch; }},
      {"shock", [](PlayerManager& p) { p.SetShock(false); },
       [](const mc::PlayerSaveData& d) { return !d.shockSwitch; }},
      {"flag", [](PlayerManager& p) { p.SetFlag("any"); },
       [](const mc::PlayerSaveData& d) { return d.Level == 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(CacheDir() / "SaveData.txt");
    auto pm = Make();
    // Init is not used here. The file was just removed and loading does not create it, so its
    // existence after the operation proves that the operation saved.
    pm->LoadSaveData();  // loaded but not yet stored
    c.op(*pm);
    ASSERT_TRUE(std::filesystem::exists(CacheDir() / "SaveData.txt"));
    EXPECT_TRUE(c.stored(Stored()));
  }
}

TEST_F(SavePlayerManager, SkinChoiceAndRaceEventsAreAnnounced) {
  auto pm = Started();
  std::vector<std::string> seen;
  pm->SkinChangeEvent.Subscribe(this, [&](int id) { seen.push_back("skin " + std::to_string(id)); });
  pm->MotoSkinChangeEvent.Subscribe(this, [&](int id) { seen.push_back("moto " + std::to_string(id)); });
  pm->DeathAdsLifeEvent.Subscribe(this, [&] { seen.push_back("offer revive"); });
  pm->AdsReviveEvent.Subscribe(this, [&] { seen.push_back("revive"); });
  pm->SkinChange(4);
  pm->MotoSkinChange(9);
  pm->DeathAdsLife();
  pm->Revive();
  // One list gathers all four events, so it shows their order, the ids they carry and that none is
  // raised twice.
  EXPECT_EQ((std::vector<std::string>{"skin 4", "moto 9", "offer revive", "revive"}), seen);
  EXPECT_EQ(4, pm->cache.curSkinId);
  EXPECT_EQ(9, pm->cache.curMotoSkinId);
}

TEST_F(SavePlayerManager, LeaveTimeDrivesTheOfflineBonusOfTheNextStart) {
  auto pm = Started();
  // The leave time goes into the record before Save writes it out, so the stored text carries it.
  pm->SaveOutTime();
  pm->Save(1);
  // Moves the test clock between the two starts. 90 minutes is over the one-hour threshold and
  // counts as 1.5 hours.
  now += std::chrono::minutes{90};
  auto next = Started();
  EXPECT_TRUE(offline.LoginBonus);
  EXPECT_FLOAT_EQ(1.5f, offline.offLineTimes);
}

TEST_F(SavePlayerManager, OnStartDrawsEitherSkinKind) {
  auto pm = Started();
  EXPECT_EQ(SkinBonusType::CharaSkin, pm->skinBonusType);
  std::set<SkinBonusType> kinds;
  // With even odds, 64 draws of a single kind would happen about once in 2^63 runs.
  for (int i = 0; i < 64; ++i) {
    pm->OnStart();
    kinds.insert(pm->skinBonusType);
  }
  EXPECT_EQ(2u, kinds.size());
  // The draws leave an unknown kind behind, so it is set before the switch is checked.
  pm->skinBonusType = SkinBonusType::MotoSkin;
  pm->ChangeSkinBonusType();
  EXPECT_EQ(SkinBonusType::CharaSkin, pm->skinBonusType);
}

}  // namespace

// Each stored value outside what the tables and rules allow is brought into range with a log
// line; the rest of the record is kept as stored.
TEST_F(SavePlayerManager, StoredValuesOutOfRangeAreBroughtIntoRange) {
  mc::ConfigManager config;  // the upgrade price table: the first box sells levels 1..20
  auto row = std::make_unique<mc::AttributeLevelConfigBean>();
  row->AttrType = mc::AttributeType::Box;
  std::string prices = "[";
  for (int lv = 1; lv <= 20; ++lv) prices += (lv > 1 ? "," : "") + std::string("{\"level\":") + std::to_string(lv) + ",\"price\":1}";
  row->JsonDatas(prices + "]");
  config.GetContainer<mc::AttributeLevelConfigContainer>()->dataList.push_back(std::move(row));

  using Get = std::function<int(const mc::PlayerSaveData&)>;
  // The cap of an upgrade is one above the last level sold: buying at level 20 leads to 21, so
  // 100000 becomes 21. The table has only a box row, so the other upgrades fall back to 100.
  // Progress values are multiplied by 10 to fit the int getter: 7.5 is limited to 1.0 and reads as
  // 10.
  const struct {
    const char* member;
    const char* value;
    Get get;
    int expected;
  } cases[] = {
      {"firstboxLevel", "100000", [](auto& d) { return d.firstboxLevel; }, 21},
      {"firstboxLevel", "0", [](auto& d) { return d.firstboxLevel; }, 1},
      {"speedLevel", "-3", [](auto& d) { return d.speedLevel; }, 1},
      {"bonusPlusLevel", "5000", [](auto& d) { return d.bonusPlusLevel; }, 100},  // no row: the fallback cap
      {"Level", "2147483647", [](auto& d) { return d.Level; }, mc::PlayerSaveDataLimits::kMaxCount},
      {"Level", "-5", [](auto& d) { return d.Level; }, 1},
      {"StageLevel", "-1", [](auto& d) { return d.StageLevel; }, 0},
      {"Moneys", "-500", [](auto& d) { return d.Moneys; }, 0},
      {"mapType", "9", [](auto& d) { return d.mapType; }, 5},
      {"mapType", "0", [](auto& d) { return d.mapType; }, 1},
      {"BonusStage", "7", [](auto& d) { return d.BonusStage; }, 4},
      {"RaceLevel", "0", [](auto& d) { return d.RaceLevel; }, 1},
      {"raceNum", "-2", [](auto& d) { return d.raceNum; }, 0},
      {"totalTrophy", "2147483647", [](auto& d) { return d.totalTrophy; }, mc::PlayerSaveDataLimits::kMaxCount},
      {"curSkinId", "99", [](auto& d) { return d.curSkinId; }, 1},
      {"curSkinId", "5", [](auto& d) { return d.curSkinId; }, 1},  // a skin that is not unlocked
      {"curMotoSkinId", "0", [](auto& d) { return d.curMotoSkinId; }, 1},
      {"curFreeSkinProgress", "7.5", [](auto& d) { return static_cast<int>(d.curFreeSkinProgress * 10); }, 10},
      {"curFreeMotoSkinProgress", "-1.0", [](auto& d) { return static_cast<int>(d.curFreeMotoSkinProgress * 10); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value);
    logs.Clear();
    // Members left out take first-start values without a warning, so the one warning belongs to
    // the row's member. In the Moneys row the name occurs twice and the later value, -500, is the
    // one used.
    auto pm = StartedFrom(std::string("{\"Moneys\":42,\"PlayerName\":\"kept\",\"") + c.member + "\":" + c.value + "}");
    EXPECT_EQ(c.expected, c.get(pm->cache));
    EXPECT_EQ(1, Warnings());
    if (std::string(c.member) != "Moneys") {
      EXPECT_EQ(42, pm->cache.Moneys);
    }
    EXPECT_EQ("kept", pm->cache.PlayerName);
  }
}

TEST_F(SavePlayerManager, StoredSkinListsAndTextsAreBroughtIntoShape) {
  const std::string longName(300, 'n');
  // Id 3 occurs twice, first open and then locked, and 77 is outside 1..36. The rebuilt list keeps
  // 3 open, drops 77 and opens skin 1 although the stored list lacks it.
  auto pm = StartedFrom(R"({"SkinDataList":[{"Id":3,"open":true},{"Id":3,"open":false},{"Id":77,"open":true}],)"
                        R"("MotoSkinDataList":[],"curSkinId":3,"PlayerName":")" + longName + R"("})");
  ASSERT_EQ(36u, pm->cache.SkinDataList.size());
  ASSERT_EQ(18u, pm->cache.MotoSkinDataList.size());
  for (int id = 1; id <= 36; ++id) {
    EXPECT_EQ(id, pm->cache.SkinDataList[static_cast<std::size_t>(id - 1)].Id);
    EXPECT_EQ(id == 1 || id == 3, pm->cache.SkinDataList[static_cast<std::size_t>(id - 1)].open) << id;
  }
  EXPECT_TRUE(pm->cache.MotoSkinDataList[0].open);
  EXPECT_EQ(3, pm->cache.curSkinId) << "an unlocked skin stays chosen";
  // The name is made of one-byte characters, so the cut falls exactly on the limit.
  EXPECT_EQ(mc::PlayerSaveDataLimits::kMaxNameBytes, pm->cache.PlayerName.size());
  EXPECT_EQ(3, Warnings());  // two lists, one name

  // A name cut in the middle of a character loses the whole character.
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "我";  // 90 bytes
  pm = StartedFrom(R"({"PlayerName":")" + wide + R"("})");
  // 63 bytes are 21 whole characters of 3 bytes each. The number holds only while kMaxNameBytes is
  // between 63 and 65.
  EXPECT_EQ(63u, pm->cache.PlayerName.size());
}

// At the top of its range a level still goes up by a race without wrapping negative.
TEST_F(SavePlayerManager, CountersAtTheirCapDoNotWrap) {
  // Loading already lowers all three to kMaxCount, so the calls below start at the cap and must
  // stay there.
  auto pm = StartedFrom(R"({"Level":2147483647,"StageLevel":2147483647,"RaceLevel":2147483647})");
  pm->LevelUp();
  pm->RaceLevelUp();
  // The amount alone is above the cap, so the total is limited even when counting starts from 0.
  pm->AddTrophy(2147483647);
  EXPECT_EQ(mc::PlayerSaveDataLimits::kMaxCount, pm->cache.Level);
  EXPECT_EQ(mc::PlayerSaveDataLimits::kMaxCount, pm->cache.StageLevel);
  EXPECT_EQ(mc::PlayerSaveDataLimits::kMaxCount, pm->cache.RaceLevel);
  EXPECT_EQ(mc::PlayerSaveDataLimits::kMaxCount, pm->cache.totalTrophy);
  // kMaxCount is far enough below the largest int that adding 1 cannot overflow.
  EXPECT_GT(pm->cache.Level + 1, pm->cache.Level);  // what the step bar shows as the next level
}

// A member missing from the stored record takes its first-start value, so even `{}` is a
// playable first start rather than level 0 in zone 0 with no motorbike.
TEST_F(SavePlayerManager, MissingMembersTakeTheirFirstStartValues) {
  auto first = Started();
  // The reference comes from a real first start, not from literals. Its leave time matches later
  // starts because the test clock stands still.
  const mc::PlayerSaveData firstStart = first->cache;
  std::filesystem::remove(CacheDir() / "SaveData.txt");

  const struct {
    const char* stored;
    std::function<void(mc::PlayerSaveData&)> differs;  // what the stored text sets
  } cases[] = {
      {"{}", [](mc::PlayerSaveData&) {}},
      {R"({"Moneys":900})", [](mc::PlayerSaveData& d) { d.Moneys = 900; }},
      {R"({"Level":7,"StageLevel":6,"curSkinId":1})", [](mc::PlayerSaveData& d) { d.Level = 7, d.StageLevel = 6; }},
      {R"({"MotoSkinDataList":null,"PlayerName":null})", [](mc::PlayerSaveData&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    logs.Clear();
    auto pm = StartedFrom(c.stored);
    mc::PlayerSaveData expected = firstStart;
    c.differs(expected);
    // Compares the whole record, so the skin lists and the leave time must be filled in as well,
    // not just the numbers.
    EXPECT_EQ(expected, pm->cache);
    EXPECT_EQ(MapType::Zone1, pm->CurMapType);
    EXPECT_EQ(0, Warnings());
  }
}

// One bad member costs that member, not the record: it takes its first-start or its nearest
// value with one warning naming what the save held, and the player keeps everything else.
TEST_F(SavePlayerManager, OneBadMemberCostsThatMemberNotTheRecord) {
  // A null warning pointer means that no warning is expected: a stored null counts as a missing
  // member. Level 1e300 breaks both the 32-bit range and the game's cap, yet gives one line,
  // naming the stored number and the value finally used.
  const struct {
    const char* member;
    const char* value;
    std::function<int(const mc::PlayerSaveData&)> get;
    int expected;
    const char* warning;
  } cases[] = {
      {"Moneys", "null", [](auto& d) { return d.Moneys; }, 0, nullptr},
      {"shockSwitch", "null", [](auto& d) { return d.shockSwitch ? 1 : 0; }, 1, nullptr},
      {"Moneys", "2147483648", [](auto& d) { return d.Moneys; }, 2147483647,
       "SaveData: Moneys 2147483648 is outside the 32-bit range; using 2147483647"},
      {"Level", "1e300", [](auto& d) { return d.Level; }, mc::PlayerSaveDataLimits::kMaxCount,
       "SaveData: Level 1e+300 is outside 1..1000000; using 1000000"},
      {"StageLevel", "2.5", [](auto& d) { return d.StageLevel; }, 2,
       "SaveData: StageLevel 2.5 is not a whole number; using 2"},
      {"mapType", "\"Zone3\"", [](auto& d) { return d.mapType; }, 1,
       "SaveData: mapType \"Zone3\" has the wrong type; using 1"},
      {"audioSwitch", "0", [](auto& d) { return d.audioSwitch ? 1 : 0; }, 1,
       "SaveData: audioSwitch 0 has the wrong type; using true"},
      {"Moneys", "\"\\u001b[2J\"", [](auto& d) { return d.Moneys; }, 0,
       "SaveData: Moneys \"\\x5Cu001b[2J\" has the wrong type; using 0"},  // the log escapes the backslash
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value);
    logs.Clear();
    // The tested member comes last and may repeat a name set earlier in the text; the later value
    // is the one read.
    auto pm = StartedFrom(std::string(R"({"Level":12,"StageLevel":11,"Moneys":42,"PlayerName":"kept",")") + c.member +
                          "\":" + c.value + "}");
    EXPECT_EQ(c.expected, c.get(pm->cache));
    EXPECT_EQ(c.warning ? 1 : 0, Warnings());
    if (c.warning) {
      EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, c.warning)) << logs.Lines().back().text;
    }
    if (std::string(c.member) != "Level") {
      EXPECT_EQ(12, pm->cache.Level) << "the rest of the record stays";
    }
    EXPECT_EQ("kept", pm->cache.PlayerName);
    // A copy is set aside only for a text that cannot be read as a record, not for a repaired
    // member.
    EXPECT_FALSE(std::filesystem::exists(CacheDir() / "SaveData.txt.corrupt-20240517-143000"));
  }
}

// Control characters in a name draw as boxes on the leaderboard: they go when the record is read
// and when the player renames.
TEST_F(SavePlayerManager, ControlCharactersLeaveThePlayersName) {
  auto pm = StartedFrom(R"({"PlayerName":"A\u0007li\u001b[31m\u0085ce\n"})");
  // Only the control characters go. The "[31m" that followed the escape character is printable and
  // stays, and four removals give one warning.
  EXPECT_EQ("Ali[31mce", pm->cache.PlayerName);
  EXPECT_EQ(1, Warnings());
  // The bytes C2 9F form one control character in UTF-8 and must go as a pair; removing a single
  // byte would leave broken text. The tab and 7F go too, while the multi-byte character at the end
  // is untouched.
  pm->Rename("Bo\tb\x7F\xC2\x9F我");
  EXPECT_EQ("Bob我", pm->cache.PlayerName);
  pm->Rename("\x01\x02");
  EXPECT_EQ("我", pm->cache.PlayerName) << "nothing printable left: the first-start name";
  pm->Rename(std::string(100, 'x'));
  EXPECT_EQ(mc::PlayerSaveDataLimits::kMaxNameBytes, pm->cache.PlayerName.size());
}

// A damaged value goes into the log escaped and cut: no NUL or control byte reaches it.
TEST_F(SavePlayerManager, DamagedRecordIsLoggedEscapedAndShort) {
  std::string text = "{\"Moneys\":\"";
  // The length 6 is given because the text starts with a NUL, at which a plain C string would end.
  text += std::string("\0\x1B[31m", 6);
  text += std::string(5000, 'x') + "\"";  // cut short: not a record
  StartedFrom(text);
  std::string line;
  for (const auto& l : logs.Lines())
    if (l.level == eng::LogLevel::Error && l.text.find("SaveData is damaged") != std::string::npos) line = l.text;
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(std::string::npos, line.find('\0'));
  EXPECT_EQ(std::string::npos, line.find('\x1B'));
  EXPECT_NE(std::string::npos, line.find("\\x00\\x1B[31m"));
  // The input is over 5000 bytes long, so a line under 400 shows that the value was cut.
  EXPECT_LT(line.size(), 400u);
  // The size is that of the whole text, 11 + 6 + 5000 + 1 = 5018 bytes, without the three bytes of
  // the mark that StartedFrom adds.
  EXPECT_NE(std::string::npos, line.find("(" + std::to_string(text.size()) + " bytes)"));
}
