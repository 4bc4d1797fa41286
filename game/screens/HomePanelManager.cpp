/*
 * Runs the countdown before a contest race: a repeating one-second timer calls Tick, so listeners
 * hear 4 at the start and then 3, 2, 1 and 0, where the caller's callback runs before the shared
 * race starter.
 */
#include "game/screens/HomePanelManager.h"

#include "game/core/TimerEventMgr.h"

namespace mc {

void HomePanelManager::OnStartContestTick(std::function<void()> cb_) {
  ContestTickCallback = std::move(cb_);
  tickTimer = 4;
  if (TimerEventMgr* timers = TimerEventMgr::Instance()) {
    // A second request adds a second countdown; each is cancelled if this system goes first.
    std::erase_if(countdowns_, [](const TimerHandle& h) { return !h.Pending(); });
    countdowns_.emplace_back(timers->Add(1.f, [this] { Tick(); }, 4, TimeType::Scaled));
  }
  StartContestTickingEvent.Raise(4);
}

HomePanelManager::~HomePanelManager() {
  for (TimerHandle& h : countdowns_) h.Cancel();
}

void HomePanelManager::Tick() {
  tickTimer -= 1;
  RaceTickEvent.Raise(tickTimer);
  // Tests for exactly 0, so a tick below it starts nothing.
  if (tickTimer == 0) OnContestTickIsOver();
}

void HomePanelManager::OnContestTickIsOver() {
  if (ContestTickCallback) ContestTickCallback();
  if (contestRaceStarter) contestRaceStarter();
}

}  // namespace mc
