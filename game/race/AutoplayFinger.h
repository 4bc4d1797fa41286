#pragma once
// The autoplay rider: a finger that plays as a careful player does. It rides (holds) and looks
// ahead along the route at every hazard that offers a probe. For each hazard it takes the stretch
// of road the hazard can reach and asks whether the bike, from the moment its nose enters a point
// of it until its tail has left, would be hit there; if so it brakes (releases) just early enough
// to stop short of the whole stretch (never inside it, where waiting is not safe either), and
// rides on as soon as the stretch is clear for the time it takes to cross it. The window, headless
// runs, the home screen demo, the end-to-end tests and the benchmarks all ride with it.
#include <vector>

#include "engine/scene/SceneObject.h"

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
  static constexpr float LookAhead = 36.f;
  // Over a booster pad it looks as far as a booster carries the bike, and its braking after.
  static constexpr float PadLookAhead = 64.f;
  // Seconds of slack around the time the bike would be over a point.
  static constexpr float TimeMargin = 0.3f;
  // How far the bike reaches ahead of and behind the rider's position, with a little room.
  static constexpr float BikeFront = 1.3f;
  static constexpr float BikeBack = 1.3f;
  // With its nose this far into a hazard's stretch the rider is in it: it rides through.
  static constexpr float CommitDistance = 0.3f;
  // Room kept between the bike's nose and a stretch it stops short of.
  static constexpr float StopBuffer = 1.f;
  // Half the length of a booster pad along the road, and how far past its middle the bike can
  // still be leaving it (the booster starts as it leaves).
  static constexpr float PadHalfLength = 1.f;
  static constexpr float PadLeftBehind = 4.f;

  // Where the finger touches: the middle of the lower screen, clear of the HUD buttons.
  eng::Vec2 touchPoint{270.f, 600.f};

  // The finger of this frame for the current world's rider.
  eng::FingerState Next(const eng::World& world);
  // What the finger should be doing now (held or not), without the lift-and-press-again of a
  // press the rider did not take: for a finger that follows these decisions late.
  bool Wants(const eng::World& world);

  // Whether the rider should be riding now, given the hazards of its world and the booster pads of
  // its stage. A booster is skipped (the finger lifted over the pad) when it would run out just
  // short of, or inside, a hazard it could not then stop for, or carry the bike onto planks.
  static bool WantsHold(const PlayerController& rider, const std::vector<HazardProbe*>& probes,
                        const std::vector<eng::Vec3>& pads = {});
  // Seconds a rider at speed v0, accelerating at a up to vmax, takes to cover d.
  static float TimeToCover(float d, float v0, float vmax, float a);

 private:
  // The booster pads of the stage it last rode, found once per stage.
  void FindPads(eng::SceneObject* stage);
  eng::Ref<eng::SceneObject> padsOf_;
  std::vector<eng::Vec3> pads_;
  bool down_ = false;
};

}  // namespace mc
