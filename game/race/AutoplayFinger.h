#pragma once
// The autoplay rider: a finger that plays as a careful player does. It rides (holds) and looks
// ahead along the route at every hazard that offers a probe; when one would catch the rider at the
// moment it gets there, it brakes (releases) just early enough to stop short of it, and rides on
// as soon as the way is clear at the time it would arrive. The window, headless runs, the
// end-to-end tests and the benchmarks all ride with it.
#include <vector>

#include "engine/platform/FingerState.h"
#include "engine/scene/Mathf.h"

namespace eng {
class World;
}

namespace mc {

class HazardProbe;
class PlayerController;

class AutoplayFinger {
 public:
  // How far along the route it looks, in world units.
  static constexpr float LookAhead = 32.f;
  // Seconds of slack around the moment the rider would be at a point.
  static constexpr float TimeMargin = 0.45f;
  // Within this distance of a dangerous point the rider is already in it: it rides through.
  static constexpr float CommitDistance = 0.8f;
  // Room kept beyond the braking distance.
  static constexpr float StopBuffer = 1.2f;

  // Where the finger touches: the middle of the lower screen, clear of the HUD buttons.
  eng::Vec2 touchPoint{270.f, 600.f};

  // The finger of this frame for the current world's rider.
  eng::FingerState Next(const eng::World& world);

  // Whether the rider should be riding now, given the hazards of its world.
  static bool WantsHold(const PlayerController& rider, const std::vector<HazardProbe*>& probes);
  // Seconds a rider at speed v0, accelerating at a up to vmax, takes to cover d.
  static float TimeToCover(float d, float v0, float vmax, float a);

 private:
  bool down_ = false;
};

}  // namespace mc
