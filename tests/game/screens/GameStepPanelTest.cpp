// The race HUD: the delivery step bar and the revive prompt with its countdown.
#include <gtest/gtest.h>

#include "game/screens/GameStepPanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

using mc::GameStepPanel;
using mc::StepState;

// Assembles a race HUD from bare widgets, drives it through the fixture's managers and simulated
// time, and checks what it shows and which race events it raises. Each test stores a level and
// opens the panel, then sends step changes, a crash or button presses. Time is advanced in steps
// chosen to land just before or just after a deadline. The events end up in the shared list
// raised, so a test can tell a single outcome from a repeated one.
class GameStepPanelTest : public ScreensFixture {
 protected:
  GameStepPanel* hud = nullptr;
  std::vector<mc::StepItem*> items;

  GameStepPanelTest() {
    eng::SceneObject* root = PanelRoot("GamePanel");
    hud = root->AddComponent<GameStepPanel>();
    hud->stepBg = Widget<eng::RectTransform>("StepBg", root);
    // 600 is the ordinary width; the first-level test expects it back after the bar has been
    // shortened.
    hud->stepBg->sizeDelta = {600, 60};
    hud->stepBg->gameObject()->AddComponent<eng::UiImage>()->sprite = "bar";
    hud->stepBg_tutorial = "bar_tutorial";
    for (const char* name : {"Step0", "Step1", "Step2"}) {
      auto* item = Widget<mc::StepItem>(name, hud->stepBg->gameObject());
      item->white = Node("White", item->gameObject());
      item->current = Node("Current", item->gameObject());
      item->succeed = Node("Succeed", item->gameObject());
      items.push_back(item);
      hud->stepItems.push_back(item);
    }
    hud->finishImg = Widget<eng::UiImage>("Finish", root);
    hud->curLevel = Widget<eng::Text>("CurLevel", root);
    hud->nextLevel = Widget<eng::Text>("NextLevel", root);
    hud->revivePanel = Node("Revive", root);
    // The prompt starts hidden, so PromptShown() turns true only when the panel itself brings it
    // up.
    hud->revivePanel->SetActive(false);
    hud->adsReviveBtn = Widget<eng::Button>("AdsRevive", hud->revivePanel.get());
    hud->noThanksBtn = Widget<eng::Button>("NoThanks", hud->revivePanel.get());
    hud->reviveWaitTimeFill = Widget<eng::UiImage>("Fill", hud->revivePanel.get());
    hud->restartBtn = Widget<eng::Button>("Restart", root);
    hud->bonusLvObj = Node("BonusBadge", root);
    hud->RaceProgressArea = Node("RaceProgress", root);
    // Activation comes last, when every widget reference the panel uses has been assigned.
    root->SetActive(true);
  }

  void OpenHud(int level) {
    // The level must be stored before Open(), because the labels and the bar's shape are set for
    // it on opening.
    pm->cache.Level = level;
    hud->openClose->Open();
  }
  void Crash() {
    pm->DeathAdsLife();
    // The prompt appears about two seconds after the crash; 2.05 s lands just past that, with the
    // countdown barely begun.
    Seconds(2.05);
  }
  bool PromptShown() const { return Shown(hud->revivePanel.get()); }
  // white, current, succeed
  std::string Look(int i) const {
    const mc::StepItem* s = items[static_cast<std::size_t>(i)];
    // A step that is not on screen reads "hidden", which keeps it apart from a visible step with
    // no marks, "---".
    if (!Shown(s)) return "hidden";
    std::string out;
    out += s->white->activeSelf() ? 'w' : '-';
    out += s->current->activeSelf() ? 'c' : '-';
    out += s->succeed->activeSelf() ? 's' : '-';
    return out;
  }
};

TEST_F(GameStepPanelTest, StepBarFollowsTheDeliveriesAndStaysOnItsLastStep) {
  OpenHud(4);
  EXPECT_EQ(hud->curLevel->text, "4");
  EXPECT_EQ(hud->nextLevel->text, "5");
  EXPECT_FLOAT_EQ(hud->stepBg->rect().w, 600.f);
  // Picking up a box marks the current step without completing it, so the index does not move.
  home->StepStateChange(StepState::GetedBox, 0);
  EXPECT_EQ(Look(0), "wc-");
  // Grade 1 completes step 0 with its succeed mark; grade 0 uses up step 1 and leaves it without
  // any mark.
  home->StepStateChange(StepState::DeliverBox, 1);
  home->StepStateChange(StepState::DeliverBox, 0);
  EXPECT_EQ(Look(0), "wcs");
  EXPECT_EQ(Look(1), "---");
  // More deliveries than steps: the last step takes every further grade.
  home->StepStateChange(StepState::DeliverBox, 2);
  // This is the fourth delivery on three steps: the index stops at 2 instead of running past the
  // list, and grade 1 repaints that step as succeeded.
  home->StepStateChange(StepState::DeliverBox, 1);
  EXPECT_EQ(hud->StepIndex(), 2);
  EXPECT_EQ(Look(2), "wcs");

  home->StepStateChange(StepState::Finish, 1);
  EXPECT_EQ(hud->finishImg->color, hud->finishColor);
  home->StepStateChange(StepState::Finish, 0);
  EXPECT_EQ(hud->finishImg->color, hud->loseColor);

  // The next opening starts a fresh bar.
  hud->openClose->ClosePanel();
  OpenHud(5);
  EXPECT_EQ(hud->StepIndex(), 0);
  EXPECT_EQ(hud->finishImg->color, eng::Vec4(1.f));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Look(i), "w--");
}

TEST_F(GameStepPanelTest, FirstLevelShowsAShortBarWithOneStep) {
  OpenHud(1);
  EXPECT_FLOAT_EQ(hud->stepBg->rect().w, GameStepPanel::TUTORIAL_BAR_WIDTH);
  EXPECT_EQ(hud->stepBg->GetComponent<eng::UiImage>()->sprite, "bar_tutorial");
  EXPECT_EQ(Look(1), "hidden");
  // A delivery would normally move on to the next step; here it must not bring the hidden second
  // one into view.
  home->StepStateChange(StepState::DeliverBox, 1);
  EXPECT_EQ(Look(1), "hidden");

  // The same panel is reopened on level 2, so the width, the sprite and the extra steps must all
  // be restored, not merely left alone.
  hud->openClose->ClosePanel();
  OpenHud(2);
  EXPECT_FLOAT_EQ(hud->stepBg->rect().w, 600.f);
  EXPECT_EQ(hud->stepBg->GetComponent<eng::UiImage>()->sprite, "bar");
  EXPECT_EQ(Look(2), "w--");
}

TEST_F(GameStepPanelTest, StageKindDecidesWhatTheHudShows) {
  struct Case {
    mc::StageType type;
    bool badge, bar, raceNumbers, restart;
  } cases[] = {
      {mc::StageType::Normal, false, true, false, true},
      {mc::StageType::Bonus, true, false, false, false},
      {mc::StageType::Contest, false, false, true, true},
  };
  // One HUD serves all three rows, so each opening also has to undo what the previous stage type
  // showed or hid.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    battle->stageType = c.type;
    OpenHud(8);
    EXPECT_EQ(Shown(hud->bonusLvObj.get()), c.badge);
    EXPECT_EQ(Shown(hud->stepBg.get()), c.bar);
    EXPECT_EQ(Shown(hud->RaceProgressArea.get()), c.raceNumbers);
    EXPECT_EQ(Shown(hud->restartBtn.get()), c.restart);
    hud->openClose->ClosePanel();
  }
}

TEST_F(GameStepPanelTest, ReviveCountdownRunningOutEndsTheRace) {
  OpenHud(3);
  pm->DeathAdsLife();
  // 1.9 s is still inside the delay and 1.9 + 0.15 = 2.05 s is past it, which pins the prompt to
  // about two seconds.
  Seconds(1.9);
  EXPECT_FALSE(PromptShown());
  Seconds(0.15);
  ASSERT_TRUE(PromptShown());
  Seconds(5);
  // Half the fill after five seconds means a ten-second countdown; the tolerance of 0.03, or 0.3
  // s, absorbs the 0.05 s overshoot and the frame steps.
  EXPECT_NEAR(hud->reviveWaitTimeFill->fillAmount, 0.5f, 0.03f);
  EXPECT_TRUE(raised.empty());
  Seconds(5.1);
  EXPECT_EQ(raised, (std::vector<std::string>{"over(replay)"}));
  EXPECT_FALSE(PromptShown());
  // Further time after the end must not raise the event again.
  Seconds(2);
  EXPECT_EQ(raised.size(), 1u);
}

TEST_F(GameStepPanelTest, WatchedVideoRevivesAndAFailedOneKeepsTheCountdownPaused) {
  OpenHud(3);
  Crash();
  Seconds(3);
  hud->adsReviveBtn->Press();
  ASSERT_EQ(VideoRequests(), 1);
  // About seven seconds are left here. The eight seconds that follow the failed video would use
  // them up, so an unchanged timer and an empty event list show that the countdown stands still.
  const float left = hud->AdsTimer();
  VideoFailed();
  Seconds(8);
  EXPECT_TRUE(PromptShown());
  EXPECT_FLOAT_EQ(hud->AdsTimer(), left);
  EXPECT_TRUE(raised.empty());

  hud->adsReviveBtn->Press();
  VideoWatched();
  EXPECT_EQ(raised, (std::vector<std::string>{"revive"}));
  EXPECT_FALSE(PromptShown());
  // Twelve seconds is longer than a whole countdown, so a timer still running after the revive
  // would show up as a second event.
  Seconds(12);
  EXPECT_EQ(raised.size(), 1u);
}

TEST_F(GameStepPanelTest, DecliningTheReviveEndsTheRace) {
  OpenHud(3);
  Crash();
  hud->noThanksBtn->Press();
  EXPECT_EQ(raised, (std::vector<std::string>{"over(replay)"}));
  EXPECT_FALSE(PromptShown());
}

TEST_F(GameStepPanelTest, RestartBeforeThePromptAppearsCancelsIt) {
  OpenHud(3);
  pm->DeathAdsLife();
  // One second is halfway through the delay, so the prompt is still pending when restart is
  // pressed.
  Seconds(1);
  hud->restartBtn->Press();
  EXPECT_TRUE(battle->RePlay);
  EXPECT_EQ(world.time().timeScale, 1.f);
  // By now four seconds have passed since the crash, well beyond the moment the prompt was due.
  Seconds(3);
  EXPECT_FALSE(PromptShown());
  EXPECT_FALSE(hud->TimeStart());
}

}  // namespace
}  // namespace screens_test
