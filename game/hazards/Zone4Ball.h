#pragma once
// A big ball rolling across the road ("Zone4Ball"), spinning as it goes. Run into, it is knocked
// away under an impulse of 15 times the rider's velocity and gone 3 s later.
#include "engine/physics/Rigidbody.h"
#include "game/hazards/Crosser.h"

namespace mc {

class Zone4Ball : public Crosser {
 public:
  static constexpr float HideDelay = 3.f;
  static constexpr float ImpulseScale = 15.f;

  eng::Ref<eng::Transform> ball;  // the visible ball that spins
  eng::Ref<eng::Rigidbody> rigid;

  static void Reflect(eng::TypeBuilder<Zone4Ball>& b) {
    b.Field("ball", &Zone4Ball::ball).Field("rigid", &Zone4Ball::rigid);
  }

 protected:
  void FaceEnd() override;
  void StartAnim() override;
  void Spin() override;
  void Die(const eng::Vec3& dir) override;
};

}  // namespace mc
