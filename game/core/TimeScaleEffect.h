#pragma once
// Slow motion: fades the game clock's logic scale to a target, holds it, fades back.

namespace mc {

class TimeManager;

class TimeScaleEffect {
 public:
  enum class Phase { FadeIn = 0, Persistent = 1, FadeOut = 2 };

  explicit TimeScaleEffect(TimeManager* timeMgr);
  bool IsEnabled() const { return _isEnabled; }
  void Start(float timeScale, float lerpTime, float dealy, bool isFadeIn, bool isFadeOut);
  // Returns whether the effect is still running.
  bool Update();
  void Stop();
  Phase CurrentPhase() const { return _phase; }

 private:
  float _targetTimeScale = 1;
  float _lerpTime = 0;
  float _dealy = 0;
  bool _isFadeIn = false;
  bool _isFadeOut = false;
  bool _isEnabled = false;
  Phase _phase = Phase::Persistent;
  float _phaseStartTime = 0;
  TimeManager* _timeMgr;
};

}  // namespace mc
