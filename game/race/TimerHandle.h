#pragma once
// A kept timer event. Timer objects are pooled, so the one a caller keeps may serve another event
// once it has fired; the handle remembers the event's id and only cancels its own pending event.
#include "game/core/TimerEvent.h"
#include "game/core/TimerEventMgr.h"

namespace mc {

struct TimerHandle {
  TimerEvent* event = nullptr;
  int id = 0;

  TimerHandle() = default;
  explicit TimerHandle(TimerEvent* e) : event(e), id(e ? e->Id() : 0) {}

  bool Held() const { return event != nullptr; }
  // Still waiting to fire (or between iterations).
  bool Pending() const { return event && event->IsActive() && event->Id() == id; }
  void Cancel() {
    if (Pending())
      if (TimerEventMgr* m = TimerEventMgr::RawInstance()) m->Cancel(event);
  }
  void Drop() {
    event = nullptr;
    id = 0;
  }
};

}  // namespace mc
