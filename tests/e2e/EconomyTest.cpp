// The economy on the shipped content, played through the screens as a player would: two races
// earn money, the upgrade bar buys each upgrade once, the skin screen unlocks a skin at random and
// wears it, and the next race starts with a box, rides faster, pays more and carries the new
// rider; the save file read back from disk holds all of it. Sound and vibration switched off in
// the settings stay off after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "tests/e2e/PlayerView.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio_fx/AudioSourceManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/SkinConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/race/BattleManager.h"
#include "game/race/MotoScript.h"
#include "game/race/PlayerController.h"
#include "game/race/ResultManager.h"
#include "game/save/CacheResource.h"
#include "game/save/DateTimeText.h"
#include "game/save/LocalClock.h"
#include "game/save/PlayerManager.h"
#include "game/save/PlayerSaveDataJson.h"
#include "game/screens/HomeAttributePanel.h"
#include "game/screens/HomePanel.h"
#include "game/screens/HomeTopBarPanel.h"
#include "game/screens/ResultPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SkinPanel.h"
#include "game/ui/UIManager.h"

namespace {

using e2e::BoxesOnBike;
using e2e::SavedRecord;
using e2e::Tap;
using e2e::Visible;

constexpr int kSecond = 60;

mc::PlayerManager* Player() { return mc::GameManager::Instance()->GetManager<mc::PlayerManager>(); }
const mc::PlayerSaveData& Save() { return Player()->Player(); }

template <class T>
T* Live(e2e::GameBoot& game) {
  for (T* p : game.world.FindObjectsOfType<T>(false))
    if (p->gameObject()->activeInHierarchy()) return p;
  return nullptr;
}

class Economy : public ::testing::Test {
 protected:
  testing_support::TempDir dir;

  // The stage waits for its first touch, the cover has gone, and the home screen is up.
  static void WaitForHome(e2e::GameBoot& game) {
    ASSERT_TRUE(game.RunUntil(
        [&] {
          mc::BattleManager* b = mc::BattleManager::RawInstance();
          mc::UIManager* ui = mc::UIManager::RawInstance();
          return b && b->curStage && b->playerControl && !b->playerControl->isReading && ui &&
                 !ui->IsPanelOpend(mc::PanelType::LoadingPanel) && !ui->IsPanelOpend(mc::PanelType::MapChangePanel) &&
                 ui->IsPanelOpend(mc::PanelType::MainPanel);
        },
        20 * kSecond))
        << "the home screen never came up: " << [] {
             mc::BattleManager* b = mc::BattleManager::RawInstance();
             mc::UIManager* ui = mc::UIManager::RawInstance();
             std::string s;
             s += b ? "battle " : "no battle ";
             s += b && b->curStage ? "stage " : "no stage ";
             s += b && b->playerControl && !b->playerControl->isReading ? "rider " : "no rider ";
             s += ui && ui->IsPanelOpend(mc::PanelType::LoadingPanel) ? "loading " : "";
             s += ui && ui->IsPanelOpend(mc::PanelType::MapChangePanel) ? "map " : "";
             s += ui && ui->IsPanelOpend(mc::PanelType::MainPanel) ? "main" : "no main";
             return s;
           }();
    game.RunUntil([] { return false; }, kSecond / 2);
  }

  struct Race {
    int startBoxes = 0;
    float fullSpeed = 0;
    int normalBonus = 0;
    int paid = 0;
  };

  // Holds to ride until the finish, then takes the plain payout and waits for the next stage.
  static Race Ride(e2e::GameBoot& game) {
    Race race;
    mc::BattleManager* battle = mc::BattleManager::RawInstance();
    mc::PlayerController* rider = battle->playerControl.get();
    race.fullSpeed = rider->FullSpeed();
    const int level = Save().Level;
    const int money = Save().Moneys;
    const eng::Ref<eng::SceneObject> stage = battle->curStage;  // null once gone
    bool finished = false;
    battle->GameFinishEvent.Subscribe(&race, [&] { finished = true; });
    game.Press();
    game.Frame();
    game.Frame();
    race.startBoxes = BoxesOnBike(rider);
    EXPECT_TRUE(game.RunUntil([&] { return finished; }, 90 * kSecond)) << "the race did not finish";
    game.Release();
    battle->GameFinishEvent.Unsubscribe(&race);
    race.normalBonus = mc::GameManager::Instance()->GetManager<mc::ResultManager>()->normalBonus;
    mc::ResultPanel* result = nullptr;
    EXPECT_TRUE(game.RunUntil(
        [&] {
          result = Live<mc::ResultPanel>(game);
          return result && Visible(result->noThanksBtn.get());
        },
        10 * kSecond));
    if (!result) return race;
    Tap(game, result->noThanksBtn.get());
    EXPECT_TRUE(game.RunUntil([&] { return Save().Level == level + 1 && battle->curStage.get() != stage.get(); },
                              10 * kSecond));
    race.paid = Save().Moneys - money;
    WaitForHome(game);
    return race;
  }
};

TEST_F(Economy, EarnBuyUnlockWearRideAndReadItBack) {
  e2e::GameBoot game(dir.Str());
  ASSERT_TRUE(game.Start());
  WaitForHome(game);
  const Race first = Ride(game);
  const Race second = Ride(game);
  ASSERT_GT(first.paid, 0);
  ASSERT_GT(second.paid, 0);
  ASSERT_EQ(Save().Level, 3);
  EXPECT_EQ(first.startBoxes, 0);

  // The upgrade bar: at level 3 the first-box and speed rows are offered.
  auto* home = Live<mc::HomePanel>(game);
  ASSERT_NE(home, nullptr);
  auto* bar = home->m_AttributeBar->GetComponent<mc::HomeAttributePanel>();
  ASSERT_TRUE(Visible(bar));
  EXPECT_FALSE(Visible(bar->offLineUpBtn.get())) << "the bonus row comes at level 4";
  const int before = Save().Moneys;
  const int boxPrice = std::stoi(bar->firstBoxPriceLabel->text);
  const int speedPrice = std::stoi(bar->speedPriceLabel->text);
  Tap(game, bar->firstBoxNumBtn.get());
  Tap(game, bar->speedUpBtn.get());
  // The bonus row's handler is the same whether its button shows or not.
  const int bonusPrice = Player()->GetUpgradePrice(mc::AttributeType::BonusPlus);
  bar->OnOffLineUpGrade();
  EXPECT_EQ(Save().firstboxLevel, 2);
  EXPECT_EQ(Save().speedLevel, 2);
  EXPECT_EQ(Save().bonusPlusLevel, 2);
  EXPECT_EQ(Save().Moneys, before - boxPrice - speedPrice - bonusPrice);
  EXPECT_EQ(bar->firstBoxLvLabel->text, "+1");

  // The character collection from its side button: a random unlock for money, then worn.
  mc::UIManager* ui = mc::UIManager::RawInstance();
  ASSERT_TRUE(Visible(home->skinPanelBtn.get()));
  Tap(game, home->skinPanelBtn.get());
  mc::SkinPanel* skins = nullptr;
  ASSERT_TRUE(game.RunUntil([&] { return (skins = Live<mc::SkinPanel>(game)) != nullptr; }, 2 * kSecond));
  EXPECT_FALSE(ui->IsPanelOpend(mc::PanelType::MainPanel)) << "the collection takes the whole screen";
  const int price = skins->Price();
  ASSERT_GE(Save().Moneys, price) << "two races pay for the upgrades and a skin";
  const int moneyBefore = Save().Moneys;
  Tap(game, skins->randomUnlockBtn.get());
  EXPECT_EQ(Save().Moneys, moneyBefore - price);
  game.RunUntil([] { return false; }, 5 * kSecond);
  const int worn = Save().curSkinId;
  ASSERT_NE(worn, 1) << "the unlocked skin is worn when the show ends";
  EXPECT_TRUE(Save().SkinDataList[static_cast<std::size_t>(worn - 1)].open);
  Tap(game, skins->backBtn.get());
  ASSERT_TRUE(game.RunUntil([&] { return ui->IsPanelOpend(mc::PanelType::MainPanel); }, 2 * kSecond));
  WaitForHome(game);

  // The next race: a box at the start, a faster bike, a bigger payout, the new rider.
  const std::string body =
      mc::ConfigManager::Instance()->GetContainer<mc::SkinConfigContainer>()->GetDataBean(worn)->prefabName;
  mc::PlayerController* rider = mc::BattleManager::RawInstance()->playerControl.get();
  std::vector<eng::Transform*> stack{rider->transform()};
  bool riderWorn = false;
  while (!stack.empty()) {
    eng::Transform* t = stack.back();
    stack.pop_back();
    riderWorn |= t->gameObject()->name.starts_with(body);
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
  EXPECT_TRUE(riderWorn) << "the rider wears " << body;
  const Race third = Ride(game);
  EXPECT_EQ(third.startBoxes, 1);
  EXPECT_NEAR(third.fullSpeed, first.fullSpeed * 1.05f, 1e-3f);
  EXPECT_EQ(third.paid, mc::ResultPanel::BonusMoney(third.normalBonus, 2));
  EXPECT_GT(third.paid, third.normalBonus) << "the bonus upgrade pays more than the bare bonus";

  game.world.SendQuit();
  const nlohmann::json saved = SavedRecord();
  ASSERT_FALSE(saved.is_null());
  EXPECT_EQ(saved.value("Moneys", -1), Save().Moneys);
  EXPECT_EQ(saved.value("Level", -1), 4);
  EXPECT_EQ(saved.value("firstboxLevel", -1), 2);
  EXPECT_EQ(saved.value("speedLevel", -1), 2);
  EXPECT_EQ(saved.value("bonusPlusLevel", -1), 2);
  EXPECT_EQ(saved.value("curSkinId", -1), worn);
  EXPECT_TRUE(saved["SkinDataList"][worn - 1].value("open", false));
}

TEST_F(Economy, SoundAndVibrationOffStayOffAfterARestart) {
  {
    e2e::GameBoot game(dir.Str());
    ASSERT_TRUE(game.Start());
    WaitForHome(game);
    auto* home = Live<mc::HomePanel>(game);
    ASSERT_NE(home, nullptr);
    Tap(game, home->TopPanel()->settingBtn.get());
    auto* settings = home->SettingsPanel->GetComponent<mc::SettingsPanel>();
    ASSERT_TRUE(Visible(settings));
    Tap(game, settings->audioBtn.get());
    Tap(game, settings->shockBtn.get());
    EXPECT_EQ(settings->audioLabel->text, "音效 关");
    EXPECT_EQ(settings->shockLabel->text, "震动 关");
    float volume = 0;
    auto* audio = mc::AudioSourceManager::RawInstance();
    ASSERT_TRUE(audio && audio->audioMixer && audio->audioMixer->GetFloat(eng::AudioMixer::kMasterVolume, volume));
    EXPECT_FLOAT_EQ(volume, mc::Global::AUDIO_VOLUME_CLOSE) << "applied at once";
    game.world.SendQuit();
  }
  e2e::GameBoot again(dir.Str());
  ASSERT_TRUE(again.Start());
  WaitForHome(again);
  EXPECT_FALSE(Save().audioSwitch);
  EXPECT_FALSE(Save().shockSwitch);
  float volume = 0;
  auto* audio = mc::AudioSourceManager::RawInstance();
  ASSERT_TRUE(audio && audio->audioMixer && audio->audioMixer->GetFloat(eng::AudioMixer::kMasterVolume, volume));
  EXPECT_FLOAT_EQ(volume, mc::Global::AUDIO_VOLUME_CLOSE) << "applied at the next start";
  auto* settings = Live<mc::HomePanel>(again)->SettingsPanel->GetComponent<mc::SettingsPanel>();
  settings->FlushUiState();
  EXPECT_EQ(settings->audioLabel->text, "音效 关");
}

// A save edited or damaged past what the tables hold: upgrade levels beyond the price tables, a
// skin list naming skins the table lacks, the worn skin among them. It loads with a log line per
// value, clamped, and the screens show the clamped values; the money and the rest are kept.
TEST_F(Economy, ASaveBeyondTheTablesLoadsClampedAndKeepsTheRest) {
  mc::PlayerSaveData bad = mc::PlayerSaveData::FirstStart();
  bad.Level = 4;
  bad.Moneys = 777;
  bad.firstboxLevel = 99;
  bad.speedLevel = 16;  // one past the speed table's last row: the maximum itself
  bad.bonusPlusLevel = 3;
  bad.SkinDataList = {{1, true}, {5, true}, {99, true}, {5, true}};
  for (int id = 1; id <= 18; ++id) bad.MotoSkinDataList.push_back({id, id == 1});
  bad.curSkinId = 99;
  bad.outLineTime = mc::DateTimeText::FormatGeneral(mc::LocalClock::Now());  // no offline bonus in the way
  mc::CacheResource::SetPersistentDataPath(dir.Str());
  mc::CacheResource::CheckCacheDir(true);
  mc::CacheResource::_data.clear();
  mc::CacheResource::Save("SaveData", mc::PlayerSaveDataJson::ToJson(bad));
  ASSERT_TRUE(mc::CacheResource::SaveDB(1));
  mc::CacheResource::_data.clear();

  e2e::GameBoot game(dir.Str());
  ASSERT_TRUE(game.Start());
  WaitForHome(game);
  auto logged = [&](const std::string& text) {
    for (auto& l : game.logs.Lines())
      if (l.level == eng::LogLevel::Warning && l.text.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("firstboxLevel 99 is outside 1..21"));
  EXPECT_TRUE(logged("SkinDataList held 4 entries"));
  EXPECT_TRUE(logged("curSkinId 99 is not an unlocked skin"));
  EXPECT_FALSE(logged("speedLevel")) << "the maximum itself is a valid level";
  EXPECT_EQ(Save().Moneys, 777);
  EXPECT_EQ(Save().Level, 4);
  EXPECT_EQ(Save().bonusPlusLevel, 3);
  EXPECT_EQ(Save().firstboxLevel, 21);
  EXPECT_EQ(Save().curSkinId, 1);
  ASSERT_EQ(Save().SkinDataList.size(), 36u);
  EXPECT_TRUE(Save().SkinDataList[4].open) << "what was open stays open";

  auto* bar = Live<mc::HomePanel>(game)->m_AttributeBar->GetComponent<mc::HomeAttributePanel>();
  ASSERT_TRUE(Visible(bar));
  EXPECT_EQ(bar->firstBoxPriceLabel->text, "满级");
  EXPECT_FALSE(bar->firstBoxNumBtn->enabled());
  EXPECT_EQ(bar->speedPriceLabel->text, "满级");
  EXPECT_EQ(bar->firstBoxLvLabel->text, "+20");
  Tap(game, bar->firstBoxNumBtn.get());
  EXPECT_EQ(Save().firstboxLevel, 21) << "a maxed row does not react";
  EXPECT_EQ(Save().Moneys, 777);

  Tap(game, Live<mc::HomePanel>(game)->skinPanelBtn.get());
  mc::SkinPanel* skins = nullptr;
  ASSERT_TRUE(game.RunUntil([&] { return (skins = Live<mc::SkinPanel>(game)) != nullptr; }, 2 * kSecond));
  int open = 0, tiles = 0;
  for (auto& page : skins->pages)
    for (auto& tile : page->items) {
      tiles += tile->gameObject()->activeSelf();
      open += tile->Data().open;
    }
  EXPECT_EQ(tiles, 36);
  EXPECT_EQ(open, 2);
  EXPECT_TRUE(skins->pages[0]->items[0]->select->activeSelf()) << "the default skin is worn";
}

}  // namespace
