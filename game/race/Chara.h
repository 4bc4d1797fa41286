#pragma once
// The rider's body: seated on the bike with its hands pinned to the grips by the arm IK chains,
// and a ragdoll of jointed limb bodies thrown off the seat when the bike crashes.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/race/TimerHandle.h"

namespace mc {

class Chara : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;
  std::vector<eng::Ref<eng::Collider>> armColliders;
  std::vector<eng::Ref<eng::Collider>> legCollider;
  std::vector<eng::Ref<eng::TwoBoneIK>> ikSolvers;
  eng::Ref<eng::Rigidbody> rigid;
  eng::Ref<eng::Transform> leftArm;
  eng::Ref<eng::Transform> rightArm;

  static void Reflect(eng::TypeBuilder<Chara>& b);

  // Seated: animated, root kinematic; limbs go limp-free (kinematic) 0.2 s later.
  void Init();
  void SetHandPos(const eng::Vec3& left_, const eng::Vec3& right_);
  // Off the seat as a ragdoll, thrown by the crash.
  void Death(const eng::Vec3& vel_);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  struct RestPose {
    eng::Ref<eng::Transform> t;
    eng::Vec3 position;
    eng::Quat rotation;
  };
  void SeatLimbs();
  void EnableFingerSolvers();
  void CancelTimers();
  // The seated pose of everything below the root, put back on Init: the ragdoll moved the limbs.
  std::vector<RestPose> restPose_;
  TimerHandle seatTimer_;
  TimerHandle fingerTimer_;
};

}  // namespace mc
