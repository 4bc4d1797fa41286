#pragma once
// A bridge of wooden planks that drop in waves: 3 s after the stage starts the planks drop one
// after another, 0.1 s apart, and come back up; the next wave follows 3 s after that one ends.
// On a bonus stage the planks stay put. "StopLoop" ends the waves and raises every plank.
//
// The bridge is the autoplay rider's probe: a point of the road is dangerous while the plank under
// it may be down.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "game/hazards/Zone4Plank.h"
#include "game/race/HazardProbe.h"

namespace mc {

class BridgeWoodScript : public eng::Component, public HazardProbe {
 public:
  static constexpr float loopTime = 3.0f;
  static constexpr float PlankGap = 0.1f;  // between two planks of a wave

  std::vector<eng::Ref<Zone4Plank>> planks;
  bool isBonus = false;
  bool loop = true;
  float plankHalfLength = 1.f;  // along the road, for the look-ahead

  static void Reflect(eng::TypeBuilder<BridgeWoodScript>& b) {
    b.Field("planks", &BridgeWoodScript::planks)
        .Field("isBonus", &BridgeWoodScript::isBonus)
        .Field("plankHalfLength", &BridgeWoodScript::plankHalfLength);
  }

  void StopLoop() { loop = false; }
  eng::Routine PlanksLoopAnim();
  // Seconds until the next wave starts (while none is running).
  float Countdown() const { return countdown_; }

  eng::Vec3 ProbeCenter() const override;
  float ProbeReach() const override;
  bool Dangerous(const eng::Vec3& point, float from, float to) const override;
  bool Covers(const eng::Vec3& point) const override;
  bool HurtsBoosted() const override { return true; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  // Whether plank i is open (its trigger on) at some moment of [from, to] when its drop starts
  // `drop` seconds from now.
  static bool OpenIn(float drop, float from, float to);

  float countdown_ = loopTime;
  bool waving_ = false;
};

}  // namespace mc
