#include <gtest/gtest.h>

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

std::string SkinList(int count) {
  std::string s = "[";
  for (int id = 1; id <= count; ++id) {
    if (id > 1) s += ",";
    s += "{\"Id\":" + std::to_string(id) + ",\"open\":" + (id == 1 ? "true" : "false") + "}";
  }
  return s + "]";
}

class SavePlayerManager : public save_test::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    StartIn(false);
  }
  // A player manager wired the way the game wires it, recording what it asks of others.
  std::unique_ptr<PlayerManager> Make() {
    auto pm = std::make_unique<PlayerManager>();
    pm->hooks.playEffectAudio = [this](const std::string& s) { calls.push_back("sound " + s); };
    pm->hooks.firstBoxUpGradeEff = [this] { calls.push_back("box effect"); };
    pm->hooks.speedUpGradeEff = [this] { calls.push_back("speed effect"); };
    pm->hooks.moneyUpGradeEff = [this] { calls.push_back("money effect"); };
    pm->hooks.curTimestamp = [] { return std::int64_t{1715956200}; };
    pm->hooks.offlineManager = [this] { return &offline; };
    return pm;
  }
  std::unique_ptr<PlayerManager> Started() {
    auto pm = Make();
    pm->Init();
    return pm;
  }
  // What the store holds for the record right now.
  mc::PlayerSaveData Stored() {
    const auto text = CacheResource::Load("SaveData");
    mc::PlayerSaveData d;
    std::string error;
    EXPECT_TRUE(text && mc::PlayerSaveDataJson::FromJson(*text, d, error)) << error;
    return d;
  }

  std::vector<std::string> calls;
  mc::OfflineManager offline;
};

TEST_F(SavePlayerManager, FirstStartStoresExactlyThisText) {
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
  EXPECT_EQ((mc::SkinData{1, true}), d.SkinDataList[0]);
  EXPECT_EQ((mc::SkinData{36, false}), d.SkinDataList[35]);
  EXPECT_EQ((mc::SkinData{18, false}), d.MotoSkinDataList[17]);
  EXPECT_TRUE(d.audioSwitch);
  EXPECT_TRUE(d.shockSwitch);
  EXPECT_EQ("我", d.PlayerName);
  EXPECT_EQ("2024/5/17 14:30:00", d.outLineTime);
  EXPECT_EQ(MapType::Zone1, pm->CurMapType);
  EXPECT_EQ("2024/5/17 14:30:00", offline.baseData);
  EXPECT_FALSE(offline.LoginBonus);

  pm->cache.Moneys = 1234;
  pm->Save(1);
  auto again = Started();
  EXPECT_EQ(pm->cache, again->cache);
}

TEST_F(SavePlayerManager, OneFileModeReadsTheStoredRecordAtInit) {
  CacheResource::_data.clear();
  StartIn(true);
  auto pm = Started();
  pm->cache.Moneys = 77;
  pm->cache.mapType = 3;
  pm->Save(1);
  ASSERT_TRUE(CacheResource::SaveDB(1));

  // A new run: the boot component sets the mode before the game systems initialise.
  CacheResource::_data.clear();
  StartIn(true);
  auto next = Started();
  EXPECT_EQ(77, next->cache.Moneys);
  EXPECT_EQ(MapType::Zone3, next->CurMapType);
}

TEST_F(SavePlayerManager, DamagedRecordStartsFromDefaultsAndKeepsACopy) {
  WriteFile(CacheDir() / "SaveData.txt", std::string("\xEF\xBB\xBF{\"Moneys\":\"lots\"}"));
  auto pm = Started();
  EXPECT_EQ(1, pm->cache.Level);
  EXPECT_EQ(0, pm->cache.Moneys);
  bool logged = false;
  for (const auto& l : logs.Lines())
    logged |= l.level == eng::LogLevel::Error && l.text.find("SaveData") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ("\xEF\xBB\xBF{\"Moneys\":\"lots\"}", [&] {
    auto b = ReadFile(CacheDir() / "SaveData.txt.corrupt-20240517-143000");
    return std::string(b.begin(), b.end());
  }());
}

TEST_F(SavePlayerManager, StageCadenceAndZoneCycle) {
  auto pm = Started();
  std::vector<int> levels;
  pm->LevelChangeEvent.Subscribe(this, [&](int v) { levels.push_back(v); });
  const int bonusAfter[] = {1, 2, 3, 4, 0};
  for (int i = 0; i < 5; ++i) {
    pm->LevelUp();
    EXPECT_EQ(bonusAfter[i], pm->cache.BonusStage) << "after win " << i + 1;
  }
  EXPECT_EQ(6, pm->cache.Level);
  EXPECT_EQ(5, pm->cache.StageLevel);

  pm->BonusStageFinish();
  EXPECT_EQ(1, pm->cache.BonusStage);
  EXPECT_EQ(2, pm->cache.mapType);
  EXPECT_EQ(MapType::Zone2, pm->CurMapType);
  EXPECT_EQ(6, pm->cache.Level);  // a bonus stage is not counted
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 5}), levels);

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
  EXPECT_TRUE(pm->HasMoney(300));
  EXPECT_FALSE(pm->HasMoney(301));
  pm->CostMoney(100);
  pm->CostMoney(500);
  EXPECT_EQ((std::vector<int>{300, 200, 0}), seen);
  EXPECT_EQ((std::vector<std::string>{"sound CoinsSFX"}), calls);  // only gains ring

  pm->cache.Moneys = 2147483000;
  pm->AddMoney(1000);
  EXPECT_EQ(2147483647, pm->cache.Moneys);  // saturates instead of wrapping negative
}

TEST_F(SavePlayerManager, UpgradesRaiseTheirLevelEventSoundAndEffect) {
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
    calls.clear();
    int raised = 0;
    ((*pm).*c.event).Subscribe(this, [&] { ++raised; });
    ((*pm).*c.buy)();
    EXPECT_EQ(2, pm->cache.*c.level);
    EXPECT_EQ(1, raised);
    EXPECT_EQ((std::vector<std::string>{"sound speed", c.effect}), calls);
  }
  auto pm = Started();
  pm->cache.speedLevel = 3;
  EXPECT_FLOAT_EQ(1.0f, pm->GetMoveSpeedLv(10));
  pm->cache.speedLevel = 1;
  EXPECT_EQ(0.0f, pm->GetMoveSpeedLv(10));
}

TEST_F(SavePlayerManager, UpgradePriceIsTheTablePriceOfTheCurrentLevel) {
  auto pm = Started();
  EXPECT_EQ(0, pm->GetUpgradePrice(mc::AttributeType::Speed));  // no configuration yet

  mc::ConfigManager config;
  auto* table = config.GetContainer<mc::AttributeLevelConfigContainer>();
  auto row = std::make_unique<mc::AttributeLevelConfigBean>();
  row->AttrType = mc::AttributeType::Speed;
  row->JsonDatas(R"([{"level":1,"price":100},{"level":2,"price":250},{"level":3,"price":1}])");
  table->dataList.push_back(std::move(row));

  const struct {
    int level;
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
    std::filesystem::remove(CacheDir() / "SaveData.txt");
    auto pm = Started();
    pm->skinBonusType = kind;
    int done = 0, rewards = 0;
    pm->SkinBonusGetEvent.Subscribe(this, [&](SkinBonusType) { ++rewards; });
    pm->AddCurMotoSkinBonusProgress(0.8f, [&] { ++done; });
    EXPECT_EQ(1, done);
    EXPECT_EQ(0, rewards);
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
  EXPECT_EQ(0, done);
  EXPECT_EQ(0.0f, pm->cache.curFreeMotoSkinProgress);
  EXPECT_EQ(0.0f, Stored().curFreeMotoSkinProgress);
  pm->SkinResultCallBack();
  EXPECT_EQ(1, done);
}

TEST_F(SavePlayerManager, RandomSkinIsALockedOneOfTheCurrentKind) {
  auto pm = Started();
  pm->SkinUnlock(5);
  pm->MotoSkinUnlock(2);
  for (SkinBonusType kind : {SkinBonusType::CharaSkin, SkinBonusType::MotoSkin}) {
    pm->skinBonusType = kind;
    const int count = kind == SkinBonusType::MotoSkin ? 18 : 36;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const auto s = pm->GetRandomSkinData();
      ASSERT_TRUE(s);
      EXPECT_FALSE(s->open);
      seen.insert(s->Id);
    }
    EXPECT_EQ(static_cast<std::size_t>(count - 2), seen.size());  // every locked one, none open
    EXPECT_FALSE(seen.count(1));
  }
  for (auto& s : pm->cache.MotoSkinDataList) s.open = true;
  EXPECT_EQ(std::nullopt, pm->GetRandomSkinData());  // nothing left to win

  pm->cache.SkinDataList.clear();  // a record stored without its lists
  pm->skinBonusType = SkinBonusType::CharaSkin;
  EXPECT_TRUE(pm->GetRandomSkinData());
  EXPECT_EQ(36u, pm->cache.SkinDataList.size());
}

TEST_F(SavePlayerManager, OperationsThatSaveAtOnce) {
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
  EXPECT_EQ((std::vector<std::string>{"skin 4", "moto 9", "offer revive", "revive"}), seen);
  EXPECT_EQ(4, pm->cache.curSkinId);
  EXPECT_EQ(9, pm->cache.curMotoSkinId);
}

TEST_F(SavePlayerManager, LeaveTimeDrivesTheOfflineBonusOfTheNextStart) {
  auto pm = Started();
  pm->SaveOutTime();
  pm->Save(1);
  now += std::chrono::minutes{90};
  auto next = Started();
  EXPECT_TRUE(offline.LoginBonus);
  EXPECT_FLOAT_EQ(1.5f, offline.offLineTimes);
}

TEST_F(SavePlayerManager, OnStartDrawsEitherSkinKind) {
  auto pm = Started();
  EXPECT_EQ(SkinBonusType::CharaSkin, pm->skinBonusType);
  std::set<SkinBonusType> kinds;
  for (int i = 0; i < 64; ++i) {
    pm->OnStart();
    kinds.insert(pm->skinBonusType);
  }
  EXPECT_EQ(2u, kinds.size());
  pm->skinBonusType = SkinBonusType::MotoSkin;
  pm->ChangeSkinBonusType();
  EXPECT_EQ(SkinBonusType::CharaSkin, pm->skinBonusType);
}

}  // namespace
