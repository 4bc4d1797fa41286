/*
 * Advances two running totals each frame from the engine's real frame time, one scaled by
 * _timeScaleEx alone and the other by _logicTimeScale as well. The slow-motion effect exists from
 * the first frame on and is updated ahead of the totals, so a scale it changes counts in that same
 * frame.
 */
#include "game/core/TimeManager.h"

#include <cmath>
#include <ctime>

#include "engine/scene/Time.h"

namespace mc {
namespace {
TimeManager::LocalClock& Clock() {
  static TimeManager::LocalClock clock;
  return clock;
}
}  // namespace

// An empty function brings back the system clock, since LocalNow tests it before calling.
void TimeManager::SetLocalClock(LocalClock clock) { Clock() = std::move(clock); }

std::chrono::system_clock::time_point TimeManager::LocalNow() {
  if (Clock()) return Clock()();
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // At UTC+8 the offset is 28800 seconds, so 12:00 UTC reads as 20:00.
  return now + std::chrono::seconds(local.tm_gmtoff);
}

// For example, 1500 ms and 2500 ms both give 2.
std::int64_t TimeManager::Timestamp() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(LocalNow().time_since_epoch()).count();
  // Whole seconds, halves to even.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(ms) / 1000.0));
}

// Rounds up: 0.2 gives 1, while exactly 2.0 stays 2.
int TimeManager::ScaleTotalTimeInt() const { return static_cast<int>(std::ceil(_totalScaleTime)); }
int TimeManager::UnScaleTotalTimeInt() const { return static_cast<int>(std::ceil(_totalTime)); }

void TimeManager::OnCreate() {
  ASingleton<TimeManager>::OnCreate();
  _totalTime = 0;
  _totalScaleTime = 0;
}

void TimeManager::OnFirstFrame() { _timeScaleEffect = std::make_unique<TimeScaleEffect>(this); }

void TimeManager::OnUpdate() {
  // When the effect reports its end, the exclusive hold is released so that SlowTime accepts
  // requests again.
  if (_timeScaleEffect && _timeScaleEffect->IsEnabled() && !_timeScaleEffect->Update()) _isSlowTime = false;
  const float step = eng::Time::unscaledDeltaTime() * _timeScaleEx;
  unscaledDeltaTime = step;
  deltaTime = step * _logicTimeScale;
  _totalTime += step;
  _totalScaleTime += step * _logicTimeScale;
}

float TimeManager::FrameStep() {
  const TimeManager* clock = RawInstance();
  if (!clock) return eng::Time::deltaTime();
  // The engine's fixed step already stands still in a pause, as the race pauses both clocks.
  if (eng::Time::State().inPhysicsStep) return eng::Time::deltaTime() * clock->_logicTimeScale;
  // Computed from the scales because the deltaTime member holds the previous frame's step until
  // OnUpdate has run.
  return eng::Time::unscaledDeltaTime() * clock->TotalTimeScale();
}

eng::WaitUntil TimeManager::WaitScaled(float seconds) {
  TimeManager* clock = RawInstance();
  if (!clock) {
    const float end = eng::Time::time() + seconds;
    return eng::WaitUntil([end] { return eng::Time::time() >= end; });
  }
  const float end = clock->ScaleTotalTime() + seconds;
  // The wait also ends once the reference is null, so a routine does not hang on a clock that is
  // gone.
  return eng::WaitUntil([clock = eng::Ref<TimeManager>(clock), end] { return !clock || clock->ScaleTotalTime() >= end; });
}

void TimeManager::SlowTime(float timeScale, float lerpTime, float dealy, bool enterLerp, bool exitLerp,
                           bool exclusively) {
  // An exclusive slow motion turns away further requests until it ends or is stopped; a
  // non-exclusive one can be restarted by the next call.
  if (_isSlowTime || !_timeScaleEffect) return;
  _isSlowTime = exclusively;
  _timeScaleEffect->Start(timeScale, lerpTime, dealy, enterLerp, exitLerp);
}

void TimeManager::StopSlowTime() {
  if (!_timeScaleEffect || !_timeScaleEffect->IsEnabled()) return;
  _isSlowTime = false;
  _timeScaleEffect->Stop();
}

}  // namespace mc
