/*
 * Forwards static time calls to the current world, so scripts need no world pointer. With no
 * current world, reads come from a constant default state (scale 1, all clocks 0) and SetTimeScale
 * does nothing.
 */
#include "engine/scene/Time.h"

#include "engine/scene/World.h"

namespace eng {
namespace {
const TimeState& S() {
  static const TimeState none;
  World* w = World::Current();
  return w ? w->time() : none;
}
}  // namespace

float Time::deltaTime() { return S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
// The clock accumulates as a double and narrows only here.
float Time::time() { return static_cast<float>(S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(S().realtime); }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
float Time::timeScale() { return S().timeScale; }
std::int64_t Time::frameCount() { return S().frameCount; }
const TimeState& Time::State() { return S(); }
void Time::SetTimeScale(float scale) {
  if (World* w = World::Current()) w->SetTimeScale(scale);
}

}  // namespace eng
