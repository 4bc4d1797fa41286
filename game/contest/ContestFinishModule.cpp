/*
 * Runs the end of a contest stage: it hands out podium places, turns on the finish camera, then
 * swaps it for the champion camera and starts the timer that ends the race.
 */
#include "game/contest/ContestFinishModule.h"

#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageManager.h"

namespace mc {

ContestFinishModule* ContestFinishModule::OfCurrentStage() {
  StageManager* stage = RaceHooks::CurStage();
  return stage ? stage->gameObject()->GetComponentInChildren<ContestFinishModule>(true) : nullptr;
}

eng::Transform* ContestFinishModule::GetEndPoint(int index_) const {
  if (endPoints.empty()) return nullptr;
  // With three places, rank 1 gives index 0 and rank 3 index 2, while rank 4 or 0 gets the last
  // one. With two places, rank 3 also gets index 1.
  if (index_ >= 1 && index_ < 4 && static_cast<size_t>(index_) <= endPoints.size())
    return endPoints[static_cast<size_t>(index_ - 1)].get();
  return endPoints.back().get();
}

void ContestFinishModule::FinishCameraEnable(eng::Transform* target_) {
  if (finishCamera) {
    finishCamera->lookAt = target_;
    finishCamera->follow = target_;
    finishCamera->SetEnabled(true);
  }
  if (effectObj) effectObj->SetActive(true);
}

void ContestFinishModule::SetChampionPoint() {
  if (finishCamera) finishCamera->SetEnabled(false);
  if (championCam) championCam->SetEnabled(true);
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;
  // A repeated call restarts the wait instead of leaving two timers that would each finish the
  // game.
  championTimer_.Cancel();
  championTimer_ = TimerHandle(timers->Add(
      ChampionDelay,
      [] {
        // Looked up when the timer fires, as the race flow may be gone by then.
        if (BattleManager* b = BattleManager::RawInstance()) b->GameFinish();
      },
      TimeType::Scaled));
}

void ContestFinishModule::OnDestroyed() { championTimer_.Cancel(); }

}  // namespace mc
