#pragma once
// Engine time as scripts read it. The world advances it once per frame from a clock the caller
// controls (tests run exact 1/60 s frames); inside a physics step deltaTime is the fixed step.
#include <cstdint>

namespace eng {

struct TimeState {
  double time = 0;           // scaled seconds since start
  double unscaledTime = 0;   // real seconds of frames since start (clamped per frame)
  double realtime = 0;       // real seconds since start, never clamped
  double fixedTime = 0;      // scaled time of the last physics step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  std::int64_t frameCount = 0;
  std::int64_t stepCount = 0;
  bool inPhysicsStep = false;
};

// Static facade over the current world's time.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float timeScale();
  // The fixed step follows the scale (0.02 s × scale) so physics keeps 50 steps per real second
  // in slow motion; a scale of 0 stops the steps altogether.
  static void SetTimeScale(float scale);
  static std::int64_t frameCount();
  static const TimeState& State();
};

}  // namespace eng
