#include "game/screens/HomePanelManager.h"

#include "game/core/TimerEventMgr.h"

namespace mc {

void HomePanelManager::OnStartContestTick(std::function<void()> cb_) {
  ContestTickCallback = std::move(cb_);
  tickTimer = 4;
  TimerEventMgr::Instance()->Add(1.f, [this] { Tick(); }, 4, TimeType::Scaled);
  StartContestTickingEvent.Raise(4);
}

void HomePanelManager::Tick() {
  tickTimer -= 1;
  RaceTickEvent.Raise(tickTimer);
  if (tickTimer == 0) OnContestTickIsOver();
}

void HomePanelManager::OnContestTickIsOver() {
  if (ContestTickCallback) ContestTickCallback();
  if (contestRaceStarter) contestRaceStarter();
}

}  // namespace mc
