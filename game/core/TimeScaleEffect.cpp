/*
 * A small state machine that Update steps once per call, writing the logic scale back to the
 * clock. Phases are timed on the clock's unscaled total, so slow motion does not stretch its own
 * duration, yet a pause holds it.
 */
#include "game/core/TimeScaleEffect.h"

#include "engine/scene/Mathf.h"
#include "game/core/TimeManager.h"

namespace mc {

TimeScaleEffect::TimeScaleEffect(TimeManager* timeMgr) : _timeMgr(timeMgr) {}

void TimeScaleEffect::Start(float timeScale, float lerpTime, float dealy, bool isFadeIn, bool isFadeOut) {
  // Restarting first puts the scale back to 1, which is where a fade-in begins.
  if (_isEnabled) Stop();
  _isEnabled = true;
  _targetTimeScale = timeScale;
  _lerpTime = lerpTime;
  _dealy = dealy;
  _isFadeIn = isFadeIn;
  _isFadeOut = isFadeOut;
  // A fade shorter than 0.1 is skipped and the hold starts directly.
  _phase = lerpTime >= 0.1f && isFadeIn ? Phase::FadeIn : Phase::Persistent;
  _phaseStartTime = _timeMgr->TotalTimeRaw();
}

bool TimeScaleEffect::Update() {
  if (!_isEnabled) return false;
  const float now = _timeMgr->TotalTimeRaw();
  const float elapsed = now - _phaseStartTime;
  switch (_phase) {
    case Phase::FadeIn:
      if (elapsed < _lerpTime) {
        // With target 0.2 and a fade of 0.5, the scale at 0.25 elapsed is 0.6.
        _timeMgr->SetLogicTimeScale(eng::Mathf::Lerp(1.f, _targetTimeScale, elapsed / _lerpTime));
      } else {
        _phase = Phase::Persistent;
        _phaseStartTime = now;
      }
      break;
    case Phase::Persistent:
      // A hold time of 0 goes straight on to the fade-out or the stop.
      if (elapsed < _dealy) {
        _timeMgr->SetLogicTimeScale(_targetTimeScale);
      } else if (_isFadeOut && _lerpTime >= 0.1f) {
        _phase = Phase::FadeOut;
        _phaseStartTime = now;
      } else {
        Stop();
      }
      break;
    case Phase::FadeOut:
      if (elapsed < _lerpTime) _timeMgr->SetLogicTimeScale(eng::Mathf::Lerp(_targetTimeScale, 1.f, elapsed / _lerpTime));
      else Stop();
      break;
  }
  return _isEnabled;
}

void TimeScaleEffect::Stop() {
  if (!_isEnabled) return;
  _isEnabled = false;
  // Every ending passes through here, so the scale returns to exactly 1 even when a fade is cut
  // short.
  _timeMgr->SetLogicTimeScale(1.f);
}

}  // namespace mc
