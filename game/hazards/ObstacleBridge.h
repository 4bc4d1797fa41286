#pragma once
// A lifting bridge with traffic lights: safe and green for `interval`, then red as it rises,
// raised for `interval` after the rise reports, lowered, and green again once the lowering reports
// "DownOver". The raised deck carries a crash trigger the animation switches on.
//
// Its own object is the trigger ahead of the bridge that the player's rider sends "StopLoop" to:
// a safe bridge then stays down for good; a raised one switches that trigger on again (so the
// next rider through asks again) and keeps cycling.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/hazards/BridgeState.h"
#include "game/race/HazardProbe.h"

namespace mc {

class ObstacleBridge : public eng::Component, public HazardProbe {
 public:
  BridgeState _state = BridgeState::isSafe;
  float interval = 3.f;
  std::vector<eng::Ref<eng::SceneObject>> redLights;
  std::vector<eng::Ref<eng::SceneObject>> greenLights;
  float timer = 0.f;
  bool loop = true;
  eng::Ref<eng::Animator> anim;  // on its own object
  // How far past the trigger the raised deck reaches, for the autoplay rider's look-ahead.
  float probeReach = 6.f;
  // The stretch of road the raised bridge bars, in its own space: its barrier with a little room.
  // (A rider may wait between the trigger and the barrier.)
  float probeNear = -0.6f;
  float probeFar = 1.6f;
  float probeHalfWidth = 4.f;

  static void Reflect(eng::TypeBuilder<ObstacleBridge>& b) {
    b.Field("interval", &ObstacleBridge::interval)
        .Field("redLights", &ObstacleBridge::redLights)
        .Field("greenLights", &ObstacleBridge::greenLights)
        .Field("probeReach", &ObstacleBridge::probeReach);
  }

  void StopLoop();
  void AnimationEvent(const std::string& n);

  eng::Vec3 ProbeCenter() const override;
  float ProbeReach() const override { return probeReach; }
  bool Dangerous(const eng::Vec3& point, float from, float to) const override;
  bool Covers(const eng::Vec3& point) const override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void UpdateLights();
};

}  // namespace mc
