#pragma once
// One plank of a plank bridge. Dropped by its bridge it sinks out of the road and comes back up;
// while it is down its "Zone4Plank" trigger is on, and a rider touching it falls through. The
// rider sends "Up" to a plank it leaves.
#include "engine/anim/TweenHandle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class Zone4Plank : public eng::Component {
 public:
  static constexpr float DownY = -0.52f;
  static constexpr float DeadlyBelowY = -0.4f;
  static constexpr float DropSeconds = 0.6f;
  static constexpr float RiseSeconds = 1.f;
  // The trigger stays on this long into the rise.
  static constexpr float OpenIntoRise = 0.1f;
  // When, after a drop starts, the trigger can be on (with a little margin on both sides).
  static constexpr float DeadlyFrom = 0.25f;
  static constexpr float DeadlyTo = DropSeconds + OpenIntoRise + 0.1f;

  eng::Ref<eng::Collider> col;

  static void Reflect(eng::TypeBuilder<Zone4Plank>& b) { (void)b; }

  void Up();
  void Down();
  // Drops and raises it again, its trigger on while it is down.
  void ShowAnim();
  // Game time at which its last drop started (negative: never dropped).
  float DropStartedAt() const { return dropStart_; }

  void OnCreate() override;

 private:
  float dropStart_ = -1e9f;
  float riseOpen_ = 0.f;  // what is left of the trigger's time into the rise
};

}  // namespace mc
