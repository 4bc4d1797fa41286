/*
 * Reset arms an event, Execute checks it once per pass, and Recycle clears it and hands it back to
 * its owner's pool. An id of 0 marks an event as dead. Cancel only sets that mark and drops the
 * callbacks, leaving the active list unchanged until the next Execute recycles the event.
 */
#include "game/core/TimerEvent.h"

#include "game/core/LogUtils.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"

namespace mc {

float TimerEvent::GetTime(TimeType timeType) {
  TimeManager* tm = TimeManager::Instance();
  if (!tm) return 0.f;
  return timeType == TimeType::Scaled ? tm->ScaleTotalTime() : tm->UnScaleTotalTime();
}

void TimerEvent::Reset(int id, float delay, Func func, ArgFunc argFunc, std::any arguments, Func funcComplete,
                       int iterations, float interval, TimeType timeType) {
  _id = id;
  _func = std::move(func);
  _argFunc = std::move(argFunc);
  _arguments = std::move(arguments);
  _funcComplete = std::move(funcComplete);
  _iterations = iterations;
  _interval = interval;
  _timeType = timeType;
  _startTime = GetTime(timeType);
  _dueTime = _startTime + delay;
}

void TimerEvent::Execute() {
  if (_id == 0) {
    Recycle();
    return;
  }
  const float now = GetTime(_timeType);
  _startTime = now;
  if (now < _dueTime) return;
  if (_func) _func();
  else if (_argFunc) _argFunc(_arguments);
  if (_id == 0) return;  // the callback cancelled this event; the next pass recycles it
  // A count of 0 means unlimited, so it is never decremented; a count of 1 reaches 0 here and
  // finishes.
  if (_iterations > 0) {
    _iterations -= 1;
    if (_iterations == 0) {
      // Must come before Recycle, which clears this callback. A cancelled event does not reach it.
      if (_funcComplete) _funcComplete();
      Recycle();
      return;
    }
  }
  const float late = now - _dueTime;
  // Small lateness keeps the schedule's phase; a long stall restarts it and drops the misses.
  if (late < MAX_TOLERANCE) _dueTime = now + _interval - late;
  else _dueTime = now + _interval;
}

void TimerEvent::Recycle() {
  _id = 0;
  _func = nullptr;
  _argFunc = nullptr;
  _arguments.reset();
  _funcComplete = nullptr;
  _iterations = 0;
  _interval = 0;
  _timeType = TimeType::Unscaled;
  _startTime = 0;
  _dueTime = 0;
  // Comes last, because Remove makes the object available for reuse and its fields must already be
  // cleared.
  if (owner_) owner_->Remove(this);
}

void TimerEvent::Cancel() {
  // A second cancel only warns, so OnCancleEvent is not raised twice for one event.
  if (_id == 0) {
    LogUtils::LogWarning("Timer was already removed!");
    return;
  }
  _id = 0;
  _func = nullptr;
  _argFunc = nullptr;
  _arguments.reset();
  _funcComplete = nullptr;
  if (OnCancleEvent.HasSubscribers()) OnCancleEvent.Raise();
}

float TimerEvent::TimeUntilNextIteration() const { return _id == 0 ? 0.f : _dueTime - GetTime(_timeType); }
float TimerEvent::DurationLeft() const {
  // With 3 runs left, interval 2 and the next due in 0.5, this gives 4.5.
  return _id == 0 ? 0.f : (_dueTime - GetTime(_timeType)) + _interval * static_cast<float>(_iterations - 1);
}
float TimerEvent::Elapsed() const { return GetTime(_timeType) - _startTime; }

}  // namespace mc
