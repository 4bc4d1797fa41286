#pragma once
// One live particle. Positions and velocities are in the system's simulation space (its local
// space or the world, see ParticleSystem::main.simulationSpace).
#include "engine/scene/Mathf.h"

namespace eng {

struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  float rotation = 0;         // degrees about the view axis (billboards)
  float angularVelocity = 0;  // degrees per second
  float startSize = 1;
  float size = 1;  // startSize times the size-over-lifetime multiplier
  Vec4 startColor{1.f};
  Vec4 color{1.f};  // startColor times the colour-over-lifetime gradient
  float startLifetime = 1;
  float remainingLifetime = 1;  // 0 or less: dies on the next update

  // 0 at birth, 1 at death.
  float NormalizedAge() const {
    return startLifetime > 0 ? Mathf::Clamp01(1.f - remainingLifetime / startLifetime) : 1.f;
  }
};

}  // namespace eng
