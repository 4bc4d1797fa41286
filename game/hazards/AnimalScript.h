#pragma once
// An animal crossing the road ("Animal"). Run into, its animation stops and it flies off under an
// impulse of 15 times the rider's velocity, gone 2 s later.
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/hazards/Crosser.h"

namespace mc {

class AnimalScript : public Crosser {
 public:
  static constexpr float HideDelay = 2.f;
  static constexpr float ImpulseScale = 15.f;

  eng::Ref<eng::Animator> anim;  // found on its own object
  eng::Ref<eng::Rigidbody> rigid;

  static void Reflect(eng::TypeBuilder<AnimalScript>& b) { (void)b; }

  bool isMoving() const { return IsMoving; }

  void OnCreate() override;

 protected:
  void StartAnim() override;
  void Die(const eng::Vec3& dir) override;
};

}  // namespace mc
