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
  // Still waiting to fire (or between iterations). The manager owns the events: once it is gone
  // (the world tearing down, its object destroyed before ours) the kept pointer must not be read.
  bool Pending() const {
    return event && TimerEventMgr::RawInstance() && event->IsActive() && event->Id() == id;
  }
  void Cancel() {
    if (Pending()) TimerEventMgr::RawInstance()->Cancel(event);
  }
  void Drop() {
    event = nullptr;
    id = 0;
  }
};

}  // namespace mc
