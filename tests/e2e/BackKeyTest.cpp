// The back key (Escape on desktop) on the real game: an alert goes as a click beside it answers
// it, a screen over the home screen closes, the home screen asks before the game quits, and a win
// left on the result screen, by the back key or by quitting, is paid and kept on disk.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Application.h"
#include "game/core/GameManager.h"
#include "game/core/Texts.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/race/ResultManager.h"
#include "game/save/PlayerManager.h"
#include "game/screens/BackKeyRouter.h"
#include "game/screens/HomePanel.h"
#include "game/screens/ResultPanel.h"
#include "game/ui/AleartPanel.h"
#include "game/ui/AlertManager.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/PlayerView.h"

namespace {

constexpr int kSecond = 60;

mc::PlayerManager* Player() { return mc::GameManager::Instance()->GetManager<mc::PlayerManager>(); }

class BackKey : public ::testing::Test {
 protected:
  e2e::GameBoot game;
  mc::BattleManager* battle = nullptr;
  mc::PlayerController* rider = nullptr;
  mc::UIManager* ui = nullptr;

  void SetUp() override {
    eng::Application::quitRequested = false;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(e2e::WaitForFirstTouch(game, battle, rider, 10 * kSecond));
    ui = mc::UIManager::RawInstance();
    ASSERT_NE(nullptr, ui);
    ASSERT_TRUE(game.RunUntil([&] { return !ui->IsPanelOpend(mc::PanelType::LoadingPanel); }, 10 * kSecond));
  }
  void TearDown() override { eng::Application::quitRequested = false; }

  void Back() {
    game.platform->InjectEvent(eng::PlatformEvent::Of(eng::PlatformEventType::Back));
    game.RunUntil([] { return false; }, kSecond / 2);
  }
  bool AlertOpen() const { return ui->IsPanelOpend(mc::PanelType::AlertPanel); }
  mc::AleartPanel* Alert() const {
    mc::OpenClosePanel* p = ui->GetPanel(mc::PanelType::AlertPanel);
    return p ? p->GetComponent<mc::AleartPanel>() : nullptr;
  }
  mc::HomePanel* Home() const {
    mc::OpenClosePanel* p = ui->GetPanel(mc::PanelType::MainPanel);
    return p ? p->GetComponent<mc::HomePanel>() : nullptr;
  }

  // Holds the finger through the first stage and waits for the result screen's win view.
  mc::ResultPanel* WinTheFirstRace() {
    int finishes = 0;
    battle->GameFinishEvent.Subscribe(&finishes, [&] { ++finishes; });
    game.Press();
    const bool won = game.RunUntil([&] { return finishes > 0; }, 90 * kSecond);
    game.Release();
    battle->GameFinishEvent.Unsubscribe(&finishes);
    if (!won) return nullptr;
    mc::ResultPanel* panel = nullptr;
    game.RunUntil(
        [&] {
          for (mc::ResultPanel* p : game.world.FindObjectsOfType<mc::ResultPanel>(false))
            if (p->gameObject()->activeInHierarchy() && p->WinNode && p->WinNode->activeInHierarchy()) panel = p;
          return panel != nullptr;
        },
        5 * kSecond);
    return panel;
  }
};

TEST_F(BackKey, OnTheHomeScreenItAsksBeforeQuitting) {
  Back();
  ASSERT_TRUE(AlertOpen()) << "the back key quit without asking";
  EXPECT_FALSE(eng::Application::quitRequested);
  EXPECT_EQ(mc::AlertManager::Instance()->AlertTips(), mc::Texts::Get("quit.question"));
  // Back again answers the question as a click beside it: the game goes on.
  Back();
  EXPECT_FALSE(AlertOpen());
  EXPECT_FALSE(eng::Application::quitRequested);
  // Asked again and answered yes, the host is asked to end the game.
  Back();
  ASSERT_TRUE(AlertOpen());
  Alert()->OnYesClick();
  game.RunUntil([] { return eng::Application::quitRequested; }, kSecond);
  EXPECT_TRUE(eng::Application::quitRequested);
}

TEST_F(BackKey, ClosesTheAlertOrScreenOnTop) {
  // An alert with a callback: back answers it as "no", since a click beside it would.
  int answers = 0;
  bool answer = true;
  mc::AlertManager::Instance()->OpenAlertDialog(
      mc::AlertType::YesOrNoMessage, [&](bool yes) {
        ++answers;
        answer = yes;
      }, "?", "", "", true);
  game.RunUntil([&] { return AlertOpen(); }, kSecond);
  ASSERT_TRUE(AlertOpen());
  Back();
  EXPECT_FALSE(AlertOpen());
  EXPECT_EQ(1, answers);
  EXPECT_FALSE(answer);

  // The settings screen over the home screen closes; the home screen stays, nothing is asked.
  ASSERT_NE(nullptr, Home());
  Home()->settingBtn->onClick.Raise();
  game.RunUntil([] { return false; }, kSecond / 2);
  ASSERT_TRUE(Home()->SettingsPanel && Home()->SettingsPanel->IsOpen);
  Back();
  EXPECT_FALSE(Home()->SettingsPanel->IsOpen);
  EXPECT_TRUE(ui->IsPanelOpend(mc::PanelType::MainPanel));
  EXPECT_FALSE(AlertOpen());
  EXPECT_FALSE(eng::Application::quitRequested);
}

// A win left on the result screen, by the back key or by the game quitting there (the window
// closed, the host ending the game), is paid its plain payout and moves the level on, on disk.
struct LeaveCase {
  const char* what;
  bool quit;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.what; }

class BackKeyOnResult : public BackKey, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BackKeyOnResult, LeavingTheResultScreenKeepsTheWin) {
  const int startMoney = Player()->Player().Moneys;
  mc::ResultPanel* panel = WinTheFirstRace();
  ASSERT_NE(nullptr, panel) << "the first race was not won";
  const int paid = panel->GetBonusMoney();
  ASSERT_GT(paid, 0);
  if (GetParam().quit) {
    game.world.SendQuit();
  } else {
    Back();
    ASSERT_TRUE(game.RunUntil([&] { return Player()->Player().Level == 2; }, 5 * kSecond));
    EXPECT_FALSE(eng::Application::quitRequested);
    game.world.SendQuit();
  }
  const nlohmann::json saved = e2e::SavedRecord();
  ASSERT_FALSE(saved.is_null()) << "no readable progress record on disk";
  EXPECT_EQ(startMoney + paid, saved.value("Moneys", -1)) << "paid once, the plain payout";
  EXPECT_EQ(2, saved.value("Level", -1));
}

INSTANTIATE_TEST_SUITE_P(Ways, BackKeyOnResult,
                         ::testing::Values(LeaveCase{"BackKey", false}, LeaveCase{"Quit", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
