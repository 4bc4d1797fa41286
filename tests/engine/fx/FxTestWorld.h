#pragma once
// A particle system configured before it wakes, the way a template loads one: the object starts
// inactive, the test sets the fields, then activation runs playOnAwake with them.
#include <functional>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/World.h"

namespace fx_test {

constexpr double kFrame = 1.0 / 60.0;

inline eng::ParticleSystem* MakeSystem(eng::World& world,
                                       const std::function<void(eng::ParticleSystem&)>& configure) {
  eng::SceneObject* obj = world.CreateObject("FX");
  obj->SetActive(false);
  auto* ps = obj->AddComponent<eng::ParticleSystem>();
  // Quiet defaults each test opts out of: no rate, long lives, no movement.
  ps->emission.rateOverTime = 0;
  ps->main.startLifetime = 10.f;
  ps->main.startSpeed = 0.f;
  configure(*ps);
  obj->SetActive(true);
  return ps;
}

inline void RunFrames(eng::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Tick(kFrame);
}

}  // namespace fx_test
