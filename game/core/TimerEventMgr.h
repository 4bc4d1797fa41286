/*
 * The Add overloads fill in defaults and lead to AddTimerEvent, which takes an event from the pool
 * or makes one, arms it and appends it to the active list. OnUpdate executes the active events,
 * and a finished or cancelled one comes back through Remove to the pool.
 */
#pragma once
// Runs delayed and repeating callbacks against the game clock, once per frame, from the end of
// the active list to its start. Event objects are pooled; the frame pass allocates nothing.
#include <deque>
#include <memory>
#include <vector>

#include "game/core/ASingleton.h"
#include "game/core/TimerEvent.h"

namespace mc {

class TimerEventMgr : public ASingleton<TimerEventMgr> {
 public:
  using Func = TimerEvent::Func;
  using ArgFunc = TimerEvent::ArgFunc;

  TimerEventMgr();
  // Clears the owner pointer in each event before the events are freed.
  ~TimerEventMgr() override;

  // Returns null when both callbacks are empty. Negative delays become 0, iterations of 0 or less
  // mean unlimited, and an interval of exactly -1 takes the delay as the interval.
  TimerEvent* AddTimerEvent(float delay, Func func, ArgFunc argFunc, std::any arguments, Func funcComplete,
                            int iterations, float interval, TimeType timeType);

  // Runs once; the -1 interval has no effect, since no second run follows.
  TimerEvent* Add(float delay, Func func, TimeType timeType) {
    return AddTimerEvent(delay, std::move(func), nullptr, {}, nullptr, 1, -1, timeType);
  }
  // Repeats at the delay's own pace: a delay of 2 with 3 iterations is due at 2, 4 and 6.
  TimerEvent* Add(float delay, Func func, int iterations, TimeType timeType) {
    return AddTimerEvent(delay, std::move(func), nullptr, {}, nullptr, iterations, -1, timeType);
  }
  // The first run waits for delay and later ones for interval; an interval of 0 runs the callback
  // on each pass.
  TimerEvent* Add(float delay, Func func, int iterations, float interval, TimeType timeType) {
    return AddTimerEvent(delay, std::move(func), nullptr, {}, nullptr, iterations, interval, timeType);
  }
  TimerEvent* Add(float delay, Func func, Func funcComplete, int iterations, float interval, TimeType timeType) {
    return AddTimerEvent(delay, std::move(func), nullptr, {}, std::move(funcComplete), iterations, interval, timeType);
  }
  TimerEvent* Add(float delay, ArgFunc argFunc, std::any argument, TimeType timeType) {
    return AddTimerEvent(delay, nullptr, std::move(argFunc), std::move(argument), nullptr, 1, -1, timeType);
  }
  TimerEvent* Add(float delay, ArgFunc argFunc, std::any argument, int iterations, TimeType timeType) {
    return AddTimerEvent(delay, nullptr, std::move(argFunc), std::move(argument), nullptr, iterations, -1, timeType);
  }
  TimerEvent* Add(float delay, ArgFunc argFunc, std::any argument, int iterations, float interval, TimeType timeType) {
    return AddTimerEvent(delay, nullptr, std::move(argFunc), std::move(argument), nullptr, iterations, interval,
                         timeType);
  }

  // Accepts null, so the result of a failed Add can be passed in.
  void Cancel(TimerEvent* timerEvent) {
    if (timerEvent) timerEvent->Cancel();
  }

  const std::vector<TimerEvent*>& ActiveList() const { return _activeList; }
  const std::deque<TimerEvent*>& PoolList() const { return _poolList; }

  void OnUpdate() override;

 private:
  friend class TimerEvent;
  // Searches the list linearly and ignores an event that is not active, so none enters the pool
  // twice.
  void Remove(TimerEvent* e);

  // Raised before use, so the first event gets 1 and 0 stays free to mean inactive.
  int _id = 0;
  std::vector<TimerEvent*> _activeList;
  std::deque<TimerEvent*> _poolList;
  // Holds the events for the manager's whole life; the active list and pool only point to them.
  std::vector<std::unique_ptr<TimerEvent>> owned_;
};

}  // namespace mc
