// The settings switches (saved at once, vibration sampled when switched on, closed by the
// backdrop) and the offline bonus from the leave time to the money paid when the coins arrive.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/Texts.h"
#include "game/race/RaceHooks.h"
#include "game/save/CacheResource.h"
#include "game/save/DateTimeText.h"
#include "game/save/LocalClock.h"
#include "game/save/OfflineManager.h"
#include "game/screens/OfflineBonusPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/ui/SimpleUiClick.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

using mc::LocalClock;

class SettingsPanelTest : public ScreensFixture {
 protected:
  mc::SettingsPanel* panel = nullptr;
  eng::SceneObject* mask = nullptr;
  int vibrations = 0;

  SettingsPanelTest() {
    mc::RaceHooks::Get().vibrate = [this] { ++vibrations; };
    mc::CacheResource::CheckCacheDir(false);  // one file per key, written at once
    eng::SceneObject* root = PanelRoot("SettingsPanel");
    root->AddComponent<mc::SimpleUiClick>();
    panel = root->AddComponent<mc::SettingsPanel>();
    mask = Node("Mask", root);
    panel->audioBtn = Widget<eng::Button>("AudioBtn", root);
    panel->shockBtn = Widget<eng::Button>("ShockBtn", root);
    panel->audioLabel = Widget<eng::Text>("AudioLabel", panel->audioBtn->gameObject());
    panel->shockLabel = Widget<eng::Text>("ShockLabel", panel->shockBtn->gameObject());
    panel->languageBtn = Widget<eng::Button>("LanguageBtn", root);
    root->SetActive(true);
    panel->openClose->Open();
  }
  ~SettingsPanelTest() override { mc::RaceHooks::Get().vibrate = nullptr; }
  std::string Saved() { return mc::CacheResource::Load(mc::PlayerManager::SaveKey).value_or(""); }
  void Click(eng::SceneObject* on) {
    eng::PointerEventData e;
    e.pointerPress = on;
    panel->OnUiClick(e);
  }
};

TEST_F(SettingsPanelTest, SwitchesSaveAtOnceAndVibrateOnlyWhenTurnedOn) {
  EXPECT_EQ(panel->audioLabel->text, "音效 开");
  EXPECT_EQ(panel->shockLabel->text, "震动 开");
  panel->audioBtn->Press();
  panel->shockBtn->Press();
  EXPECT_EQ(panel->audioLabel->text, "音效 关");
  EXPECT_EQ(panel->shockLabel->text, "震动 关");
  EXPECT_FALSE(pm->cache.audioSwitch);
  EXPECT_FALSE(pm->cache.shockSwitch);
  // One search covers both fields, so it also relies on their order and on there being no spaces
  // in the saved text.
  EXPECT_NE(Saved().find("\"audioSwitch\":false,\"shockSwitch\":false"), std::string::npos) << Saved();
  EXPECT_EQ(vibrations, 0);
  panel->shockBtn->Press();
  EXPECT_EQ(vibrations, 1) << "switching vibration on shows it once";
  EXPECT_NE(Saved().find("\"shockSwitch\":true"), std::string::npos);
}

// The language switch: every text follows at once, the choice is saved at once and read back at
// the next start; the command line's choice holds over the saved one for its run.
TEST_F(SettingsPanelTest, TheLanguageSwitchesAtOnceAndIsKept) {
  auto* assets = world.AddSystem<eng::Assets>(world);
  ASSERT_TRUE(assets->Initialize((testing_support::SourceDir() / "assets").string()));
  panel->languageBtn->Press();
  EXPECT_EQ(mc::Texts::Current(), mc::Language::English);
  EXPECT_EQ(panel->audioLabel->text, "Sound on");
  EXPECT_EQ(mc::CacheResource::Load(mc::PlayerManager::LanguageKey).value_or(""), "en");

  mc::Texts::Use(mc::Language::Chinese);
  pm->Init();  // the next start reads the saved choice
  EXPECT_EQ(mc::Texts::Current(), mc::Language::English);
  mc::Texts::Pin(mc::Language::Chinese);
  pm->Init();
  EXPECT_EQ(mc::Texts::Current(), mc::Language::Chinese) << "--lang zh holds for the run";

  panel->languageBtn->Press();
  panel->languageBtn->Press();
  EXPECT_EQ(panel->audioLabel->text, "音效 开");
  EXPECT_EQ(mc::CacheResource::Load(mc::PlayerManager::LanguageKey).value_or(""), "zh");
}

TEST_F(SettingsPanelTest, OnlyTheBackdropCloses) {
  // The label sits inside a button of the panel, so this stands for a click on the content and
  // must leave the panel open.
  Click(panel->audioLabel->gameObject());
  EXPECT_TRUE(panel->openClose->IsOpen);
  Click(mask);
  EXPECT_FALSE(panel->openClose->IsOpen);
}

class OfflineBonusTest : public ScreensFixture {
 protected:
  mc::OfflineBonusPanel* panel = nullptr;
  mc::OfflineManager* offline = nullptr;
  eng::SceneObject* coins = nullptr;

  OfflineBonusTest() {
    LocalClock::SetNow([] { return LocalClock::Make(2026, 3, 2, 12, 0, 0); });
    offline = gm->GetManager<mc::OfflineManager>();
    mc::EffParticleMove* fly = CoinFlight();
    coins = fly->gameObject();
    eng::SceneObject* root = PanelRoot("OfflinePanel");
    panel = root->AddComponent<mc::OfflineBonusPanel>();
    panel->bonusLabel = Widget<eng::Text>("Bonus", root);
    panel->normalBtn = Widget<eng::Button>("Normal", root);
    panel->AdsBtn = Widget<eng::Button>("Ads", root);
    panel->moneyParticleEff = fly;
    root->SetActive(true);
  }
  ~OfflineBonusTest() override { LocalClock::SetNow(nullptr); }
  // The player left `minutes` before now (negative: a leave time in the future).
  void LeftMinutesAgo(int minutes) {
    // Cleared first because several cases share one fixture: a bonus left by the previous case
    // would hide that SetData granted none.
    offline->LoginBonus = false;
    offline->offLineTimes = 0;
    // A negative count moves the time forward: -120 gives 14:00 against the pinned noon.
    offline->SetData(mc::DateTimeText::FormatGeneral(LocalClock::Now() - std::chrono::minutes(minutes)));
  }
};

TEST_F(OfflineBonusTest, BonusFromTheTimeAway) {
  struct Case {
    int minutes;
    bool due;
    int bonus;
  } cases[] = {{59, false, 0}, {60, true, 25}, {121, true, 51}, {24 * 60, true, 600},
                 {25 * 60, true, 600},  // the bonus pays for a day at most
                 {-120, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    LeftMinutesAgo(c.minutes);
    EXPECT_EQ(offline->LoginBonus, c.due);
    panel->openClose->Open();
    EXPECT_EQ(panel->Bonus(), c.bonus);
    EXPECT_EQ(panel->bonusLabel->text, std::to_string(c.bonus));
    panel->openClose->ClosePanel();
  }
}

TEST_F(OfflineBonusTest, PaidOnceWhenTheCoinsArrive) {
  pm->cache.Moneys = 10;
  LeftMinutesAgo(600);
  panel->openClose->Open();
  panel->normalBtn->Press();
  panel->normalBtn->Press();  // a second press restarts the flight
  EXPECT_EQ(pm->cache.Moneys, 10) << "nothing is paid before the coins arrive";
  Seconds(3);
  // Ten hours away are worth 250, so 10 + 250 = 260; paying for both presses would give 510.
  EXPECT_EQ(pm->cache.Moneys, 260);
  EXPECT_FALSE(panel->openClose->IsOpen);
}

TEST_F(OfflineBonusTest, VideoDoublesAndAFailedOneLeavesThePlainOffer) {
  LeftMinutesAgo(600);
  panel->openClose->Open();
  panel->AdsBtn->Press();
  VideoFailed();
  Seconds(3);
  EXPECT_EQ(pm->cache.Moneys, 0);
  EXPECT_TRUE(panel->openClose->IsOpen);
  panel->AdsBtn->Press();
  VideoWatched();
  Seconds(3);
  // The plain 250 doubled. The failed attempt before it paid nothing and left the button usable.
  EXPECT_EQ(pm->cache.Moneys, 500);
  EXPECT_FALSE(panel->openClose->IsOpen);
}

// A coin burst with no live particle never arrives: the bonus is paid all the same (the login
// flag that offered it is already cleared, so it would not come again) and the panel closes.
TEST_F(OfflineBonusTest, AnEmptyCoinBurstStillPays) {
  coins->GetComponent<eng::ParticleSystem>()->main.maxParticles = 0;
  const struct {
    const char* what;
    bool video;
    int paid;
  } cases[] = {{"plain", false, 250}, {"video", true, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pm->cache.Moneys = 0;
    LeftMinutesAgo(600);
    panel->openClose->Open();
    if (c.video) {
      panel->AdsBtn->Press();
      VideoWatched();
    } else {
      panel->normalBtn->Press();
    }
    Seconds(3);
    EXPECT_EQ(pm->cache.Moneys, c.paid);
    EXPECT_FALSE(panel->openClose->IsOpen);
  }
}

}  // namespace
}  // namespace screens_test
