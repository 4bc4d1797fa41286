#pragma once
// The game clock: totals of game time built each frame from the real frame time, a pause scale
// and a slow-motion scale, plus the wall-clock timestamp the saves carry.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Routine.h"
#include "game/core/ASingleton.h"
#include "game/core/TimeScaleEffect.h"

namespace mc {

class TimeManager : public ASingleton<TimeManager> {
 public:
  // Local wall-clock time, expressed as a system_clock time point read "as if UTC": the value's
  // seconds since the epoch are local seconds since 1970-01-01 00:00:00. Tests replace the clock.
  using LocalClock = std::function<std::chrono::system_clock::time_point()>;
  static void SetLocalClock(LocalClock clock);
  static std::chrono::system_clock::time_point LocalNow();

  float deltaTime = 0;
  float unscaledDeltaTime = 0;

  static std::int64_t Timestamp();
  float LogicTimeScale() const { return _logicTimeScale; }
  void SetLogicTimeScale(float v) { _logicTimeScale = v; }
  float TimeScale() const { return _timeScaleEx; }
  void SetTimeScale(float v) { _timeScaleEx = v; }
  float TotalTimeScale() const { return _logicTimeScale * _timeScaleEx; }
  float ScaleTotalTime() const { return _totalScaleTime; }
  float UnScaleTotalTime() const { return _totalTime; }
  int ScaleTotalTimeInt() const;
  int UnScaleTotalTimeInt() const;
  float TotalTimeRaw() const { return _totalTime; }

  // The game clock's step for what runs now, whichever component updates first this frame: in a
  // frame the real frame time with both scales (this frame's `deltaTime`), in a physics step the
  // fixed step with the slow-motion scale. Without a clock (a piece run alone) the engine's step.
  static float FrameStep();
  // A routine wait of `seconds` of the clock's scaled time: slow motion stretches it, a pause
  // holds it. Without a clock it waits scaled engine seconds.
  static eng::WaitUntil WaitScaled(float seconds);

  void SlowTime(float timeScale, float lerpTime, float dealy, bool enterLerp, bool exitLerp, bool exclusively);
  void StopSlowTime();
  TimeScaleEffect* Effect() const { return _timeScaleEffect.get(); }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  float _totalTime = 0;
  float _totalScaleTime = 0;
  float _timeScaleEx = 1;
  float _logicTimeScale = 1;
  std::unique_ptr<TimeScaleEffect> _timeScaleEffect;
  bool _isSlowTime = false;
};

}  // namespace mc
