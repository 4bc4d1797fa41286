#include "tests/e2e/ContestPlay.h"

#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/contest/ContestAutoplay.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/HomePanelManager.h"
#include "game/screens/SettlementRacePanel.h"
#include "game/ui/UIManager.h"

namespace e2e {
namespace {

mc::HomePanelManager* Home() {
  mc::GameManager* gm = mc::GameManager::RawInstance();
  return gm ? gm->GetManager<mc::HomePanelManager>() : nullptr;
}

}  // namespace

ContestPlay::ContestPlay(GameBoot& game) : game_(game) {}

ContestPlay::~ContestPlay() {
  if (mc::BattleManager* b = mc::BattleManager::RawInstance()) {
    b->GameStartEvent.Unsubscribe(this);
    b->GameFinishEvent.Unsubscribe(this);
    b->GameOverEvent.Unsubscribe(this);
  }
  if (mc::HomePanelManager* home = Home()) home->RaceTickEvent.Unsubscribe(this);
  game_.runtime.fingerOverride.reset();
}

bool ContestPlay::WaitForFirstStage() {
  const bool up = game_.RunUntil(
      [&] {
        battle = mc::BattleManager::RawInstance();
        rider = battle ? battle->playerControl.get() : nullptr;
        mc::UIManager* ui = mc::UIManager::RawInstance();
        return battle && battle->curStage && rider && !rider->isReading && ui &&
               !ui->IsPanelOpend(mc::PanelType::LoadingPanel);
      },
      20 * kSecond);
  if (!up) return false;
  ais = mc::AiManager::RawInstance();
  battle->GameStartEvent.Subscribe(this, [this](mc::StageType) { ++starts; });
  battle->GameFinishEvent.Subscribe(this, [this] { ++finishes; });
  battle->GameOverEvent.Subscribe(this, [this] { ++overs; });
  if (mc::HomePanelManager* home = Home()) home->RaceTickEvent.Subscribe(this, [this](int n) { ticks.push_back(n); });
  return true;
}

bool ContestPlay::EnterContest() {
  if (!battle) return false;
  battle->ChangeGameMode(mc::StageType::Contest);
  return WaitForContestStage();
}

bool ContestPlay::WaitForContestStage() {
  const eng::SceneObject* before = battle ? battle->curStage.get() : nullptr;
  // The old stage goes after the cover's second; the new one arrives reading its opening camera.
  if (!game_.RunUntil([&] { return battle->curStage && battle->curStage.get() != before; }, 10 * kSecond))
    return false;
  return game_.RunUntil(
      [&] { return battle->stageType == mc::StageType::Contest && !battle->contestReading && !rider->isReading; },
      15 * kSecond);
}

bool ContestPlay::HoldThroughCountdown() {
  ticks.clear();
  game_.Press();
  game_.Frame();
  return game_.RunUntil([&] { return ais && ais->isStart && starts > 0; }, 6 * kSecond);
}

bool ContestPlay::RideToTheEnd(int maxSeconds) {
  game_.Release();
  game_.Frame();
  mc::ContestAutoplay autoplay;
  const int ends = RaceEnds();
  for (int i = 0; i < maxSeconds * kSecond; ++i) {
    if (RaceEnds() > ends) {
      game_.runtime.fingerOverride.reset();
      return true;
    }
    game_.runtime.fingerOverride = autoplay.Next(game_.world);
    game_.Frame();
  }
  game_.runtime.fingerOverride.reset();
  return RaceEnds() > ends;
}

mc::SettlementRacePanel* ContestPlay::ResultScreen() const {
  return game_.world.FindObjectOfType<mc::SettlementRacePanel>();
}

void ContestPlay::NextRace() {
  if (mc::SettlementRacePanel* screen = ResultScreen()) {
    screen->OnClickNextRace(false);
    return;
  }
  battle->RaceUp();
  battle->ReStartGame();
}

std::vector<mc::AiBase*> ContestPlay::Riders() const {
  std::vector<mc::AiBase*> out;
  if (!ais) return out;
  for (auto& ai : ais->ais)
    if (ai) out.push_back(ai.get());
  return out;
}

}  // namespace e2e
