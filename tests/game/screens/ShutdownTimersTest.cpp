// Timers asked for while the game shuts down, and a countdown that outlives its system: neither
// may reach a manager or an owner that is gone.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/GameStepPanel.h"
#include "game/screens/ResultPanel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace screens_test {
namespace {

// Requests timers after the quit message has removed the timer manager, and destroys the game
// systems while countdowns are still running. The parameterised cases reach the same situation
// from different screens, each through its own action run by one shared test body. OpenPanel
// builds a panel with no widgets wired, which is enough for code paths that only have to get past
// the timer request.
class ShutdownTimers : public ScreensFixture {
 public:
  template <class P>
  P* OpenPanel(const char* name) {
    eng::SceneObject* root = PanelRoot(name);
    P* p = root->AddComponent<P>();
    root->SetActive(true);
    p->openClose->Open();
    return p;
  }
};

// One way of asking for a timer: the name becomes the test's suffix, and the action receives the
// fixture and the two managers it may need.
struct AfterQuitCase {
  const char* what;
  std::function<void(ShutdownTimers&, mc::PlayerManager&, mc::HomePanelManager&)> act;
};

class TimersAfterQuit : public ShutdownTimers, public ::testing::WithParamInterface<AfterQuitCase> {};

TEST_P(TimersAfterQuit, AreSkipped) {
  const AfterQuitCase& c = GetParam();
  world.SendQuit();
  ASSERT_EQ(mc::TimerEventMgr::Instance(), nullptr);
  c.act(*this, *pm, *home);
  // There is no value to check: the test passes when the action and the frames after it run
  // without touching the missing manager.
  Frames(3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TimersAfterQuit,
    ::testing::Values(
        AfterQuitCase{"ContestCountdown",
                      [](ShutdownTimers&, mc::PlayerManager&, mc::HomePanelManager& h) {
                        h.OnStartContestTick([] {});
                      }},
        AfterQuitCase{"ResultBonusOffer",
                      [](ShutdownTimers& f, mc::PlayerManager&, mc::HomePanelManager&) {
                        f.OpenPanel<mc::ResultPanel>("ResultPanel")->DisplayBonus();
                      }},
        AfterQuitCase{"RevivePrompt",
                      [](ShutdownTimers& f, mc::PlayerManager& p, mc::HomePanelManager&) {
                        f.OpenPanel<mc::GameStepPanel>("GamePanel");
                        p.DeathAdsLifeEvent.Raise();
                      }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShutdownTimers, TheCountdownGoesWithItsSystem) {
  int ticks = 0;
  home->RaceTickEvent.Subscribe(this, [&ticks](int) { ++ticks; });
  home->OnStartContestTick([] {});
  home->OnStartContestTick([] {});  // a second request runs a second countdown
  Seconds(1.5);
  // After 1.5 seconds each of the two countdowns has ticked once.
  EXPECT_EQ(ticks, 2);
  // Compared as a difference, since other timers may be active as well.
  const auto before = mc::TimerEventMgr::Instance()->ActiveList().size();
  world.Destroy(gm->gameObject());  // the game systems go with the game manager
  Frames(2);
  EXPECT_EQ(mc::TimerEventMgr::Instance()->ActiveList().size(), before - 3) << "its tick and both countdowns are cancelled";
  // Runs on well past the next ticks, so a countdown that survived would fire into the destroyed
  // system here.
  Seconds(4);
}

}  // namespace
}  // namespace screens_test
