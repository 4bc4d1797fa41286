/*
 * Steers the game to one contest screen and then goes idle. Step counts the unbroken frames with
 * the main panel open and, after the settle time, runs a small state machine kept in step_: 0
 * starts the countdown or stages a finished contest, 1 (leaderboard only) waits to press the
 * result panel's button, 2 is the end. Countdown, Finish and Complete return false while something
 * they need is missing, and step_ then stays put, so the next frame tries again.
 */
#include "app/ContestScreenRoute.h"

#include <memory>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/RandomNameConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/StageType.h"
#include "game/race/BattleManager.h"
#include "game/race/CharaPointRegister.h"
#include "game/screens/HomePanel.h"
#include "game/screens/HomePanelManager.h"
#include "game/screens/SettlementRacePanel.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

// The main panel's time on screen before the route acts: the stage and the home state are in.
constexpr int kSettleFrames = 90;

// Null when the UI manager or the panel is missing and also when the panel is closed, so callers
// need one test.
mc::HomePanel* MainPanel() {
  mc::UIManager* ui = mc::UIManager::RawInstance();
  mc::OpenClosePanel* p = ui ? ui->GetPanel(mc::PanelType::MainPanel) : nullptr;
  return p && p->IsOpen ? p->GetComponent<mc::HomePanel>() : nullptr;
}

}  // namespace

void ContestScreenRoute::Step(eng::World& world) {
  (void)world;
  if (!Known(screen_) || step_ >= 2) return;
  if (!MainPanel()) {
    // A closed panel restarts the count; a leaderboard run waiting at step 1 then needs 181 more
    // open frames.
    framesOpen_ = 0;
    return;
  }
  // The first open frame counts as 1, so 89 frames pass idle and the 90th acts.
  if (++framesOpen_ < kSettleFrames) return;
  // With Finish done on frame 90, Complete is first tried on frame 181, which gives the result
  // panel 91 frames to open.
  if (step_ == 0 && screen_ == "countdown") step_ = Countdown() ? 2 : 0;
  else if (step_ == 0 && Finish()) step_ = screen_ == "result" ? 2 : 1;
  else if (step_ == 1 && framesOpen_ > 2 * kSettleFrames && Complete()) step_ = 2;
}

bool ContestScreenRoute::Countdown() {
  mc::BattleManager* battle = mc::BattleManager::RawInstance();
  mc::GameManager* gm = mc::GameManager::Instance();
  auto* home = gm ? gm->GetManager<mc::HomePanelManager>() : nullptr;
  // Both are checked before anything is changed, so a failed try leaves no trace.
  if (!battle || !home) return false;
  eng::Log::Info("Debug route: the contest countdown");
  battle->stageType = mc::StageType::Contest;
  home->OnStartContestTick([] {});
  return true;
}

bool ContestScreenRoute::Finish() {
  mc::BattleManager* battle = mc::BattleManager::RawInstance();
  if (!battle) return false;
  mc::ConfigManager* cm = mc::ConfigManager::Instance();
  auto* names = cm ? cm->GetContainer<mc::RandomNameConfigContainer>() : nullptr;
  battle->rankingDatas.clear();
  for (int rank = 1; rank <= 4; ++rank) {
    // Lanes are added in rank order: index 0 is the player, indices 1 to 3 the computer riders.
    auto lane = std::make_shared<mc::CharaPointRegister>(rank, true);
    lane->rank = rank;
    lane->isPlayer = rank == 1;
    // Without the name table, rank 2 becomes "AI 2".
    if (!lane->isPlayer) lane->name = names ? names->GetRandomNickName() : "AI " + std::to_string(rank);
    battle->rankingDatas.push_back(lane);
  }
  battle->stageType = mc::StageType::Contest;
  battle->curRace = 3;
  eng::Log::Info("Debug route: a contest won as champion");
  // As in a contest: the countdown puts the home bars away, the race starts, then it is won.
  mc::GameManager* gm = mc::GameManager::Instance();
  // Without a home manager the event is skipped and the race still starts and finishes.
  if (auto* home = gm ? gm->GetManager<mc::HomePanelManager>() : nullptr) home->StartContestTickingEvent.Raise(4);
  battle->GameStart();
  battle->GameFinish();
  return true;
}

bool ContestScreenRoute::Complete() {
  mc::HomePanel* home = MainPanel();
  auto* result = home && home->SettlementRaceRankPanel
                     ? home->SettlementRaceRankPanel->GetComponent<mc::SettlementRacePanel>()
                     : nullptr;
  if (!result || !result->nextRaceBtn) return false;
  result->nextRaceBtn->Press();
  return true;
}

}  // namespace app
