#pragma once
// One delayed or repeating callback on the game clock. Objects are pooled by the timer manager:
// a caller that keeps one must forget it once it finished or was cancelled (IsActive tells),
// because the same object is handed out again for another event.
#include <any>
#include <functional>

#include "engine/scene/Event.h"
#include "game/core/TimeType.h"

namespace mc {

class TimerEventMgr;

class TimerEvent {
 public:
  using Func = std::function<void()>;
  using ArgFunc = std::function<void(const std::any&)>;

  static constexpr float MAX_TOLERANCE = 2.0f;

  eng::Event<> OnCancleEvent;

  void Reset(int id, float delay, Func func, ArgFunc argFunc, std::any arguments, Func funcComplete, int iterations,
             float interval, TimeType timeType);
  void Execute();
  void Recycle();
  void Cancel();
  static float GetTime(TimeType timeType);

  int Id() const { return _id; }
  const Func& GetFunc() const { return _func; }
  const ArgFunc& GetArgFunc() const { return _argFunc; }
  const std::any& Arguments() const { return _arguments; }
  float Interval() const { return _interval; }
  float DueTime() const { return _dueTime; }
  int Iterations() const { return _iterations; }
  bool IsActive() const { return _id != 0; }
  float TimeUntilNextIteration() const;
  float DurationLeft() const;
  float Elapsed() const;

 private:
  friend class TimerEventMgr;
  TimerEventMgr* owner_ = nullptr;
  int _id = 0;
  Func _func;
  ArgFunc _argFunc;
  std::any _arguments;
  Func _funcComplete;
  int _iterations = 1;
  float _interval = -1;
  TimeType _timeType = TimeType::Unscaled;
  float _startTime = 0;
  float _dueTime = 0;
};

}  // namespace mc
