#pragma once
// Turns wheels about their own axle (local y, the axis of the wheel shape) by the distance their
// owner covers along its heading, so that they roll with whatever moves the owner: the rider's
// speed, a car lane, a tween. Reversing turns them back.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class WheelSpin : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> wheels;
  float radius = 0.3f;          // of the wheels, in the owner's units
  eng::Vec3 heading{0, 0, -1};  // the owner's forward, locally (bikes are authored facing -z)

  static void Reflect(eng::TypeBuilder<WheelSpin>& b) {
    b.Field("wheels", &WheelSpin::wheels).Field("radius", &WheelSpin::radius).Field("heading", &WheelSpin::heading);
  }

  void OnEnable() override;
  void OnLateUpdate() override;
  float Angle() const { return angle_; }  // degrees turned so far

 private:
  std::vector<eng::Quat> rest_;  // each wheel's authored rotation
  eng::Vec3 last_{0};
  float angle_ = 0.f;
  bool placed_ = false;
};

}  // namespace mc
