/*
 * Switches a rider's body between a seated, kinematic state and a free ragdoll. OnCreate records
 * the pose that Init puts back, and Init then finishes in two delayed stages: SeatLimbs after 0.2
 * s and, if there are finger-tip solvers, EnableFingerSolvers 0.2 s later. Death goes the other
 * way at once. Both Init and Death first cancel pending timers, so a stage of the earlier state
 * cannot act on the new one.
 */
#include "game/race/Chara.h"

#include <string_view>

#include "engine/physics/Joint.h"
#include "engine/scene/Transform.h"
#include "game/core/TimerEventMgr.h"

namespace mc {
namespace {

// Finger-tip chains settle after the arms, or they fold the fingers before the hands are placed.
bool IsFingerSolver(std::string_view name) {
  return name == "mixamorig:LeftHandIndex4" || name == "mixamorig:LeftHandMiddle4" ||
         name == "mixamorig:RightHandIndex4" || name == "mixamorig:RightHandMiddle4";
}

// Walks depth first and leaves out the starting transform itself, which is why Init resets the
// root separately.
void Collect(eng::Transform* t, std::vector<eng::Transform*>& out) {
  for (eng::Transform* c : t->children()) {
    out.push_back(c);
    Collect(c, out);
  }
}

}  // namespace

void Chara::Reflect(eng::TypeBuilder<Chara>& b) {
  b.Field("anim", &Chara::anim)
      .Field("armColliders", &Chara::armColliders)
      .Field("legCollider", &Chara::legCollider)
      .Field("ikSolvers", &Chara::ikSolvers)
      .Field("rigid", &Chara::rigid)
      .Field("leftArm", &Chara::leftArm)
      .Field("rightArm", &Chara::rightArm);
}

// leftArm and rightArm are left out because SetHandPos drives them; restoring recorded values
// would pull them off the places it gave them.
void Chara::OnCreate() {
  std::vector<eng::Transform*> all;
  Collect(transform(), all);
  restPose_.clear();
  for (eng::Transform* t : all)
    if (t != leftArm.get() && t != rightArm.get()) restPose_.push_back({t, t->localPosition(), t->localRotation()});
}

void Chara::OnDestroyed() { CancelTimers(); }

// The timer callbacks only Drop their own handle, since they have already fired; here the timer
// may still be pending, so Cancel comes first.
void Chara::CancelTimers() {
  seatTimer_.Cancel();
  seatTimer_.Drop();
  fingerTimer_.Cancel();
  fingerTimer_.Drop();
}

void Chara::Init() {
  CancelTimers();
  if (anim) anim->SetEnabled(true);
  // The values are local to each parent, so the order of restoring does not matter. Limbs
  // destroyed since OnCreate are skipped.
  for (auto& p : restPose_)
    if (p.t) {
      p.t->SetLocalPosition(p.position);
      p.t->SetLocalRotation(p.rotation);
    }
  // Zero is relative to the parent of the moment. Death moves the rider out from under its seat
  // and Init does not move it back, so the seat must be the parent again before this call.
  transform()->SetLocalPosition(eng::Vector3::zero);
  if (rigid) {
    if (auto* c = rigid->GetComponent<eng::Collider>()) c->SetEnabled(false);
    rigid->isKinematic = true;
    rigid->SetVelocity(eng::Vector3::zero);
    rigid->SetAngularVelocity(eng::Vector3::zero);
  }
  transform()->SetLocalRotation(eng::Quaternion::identity);
  // The callback tests self when it fires, so it does nothing once the component is gone.
  eng::Ref<Chara> self(this);
  seatTimer_ = TimerHandle(TimerEventMgr::Instance()->Add(0.2f, [self] { if (self) self->SeatLimbs(); }, TimeType::Scaled));
}

void Chara::SeatLimbs() {
  seatTimer_.Drop();
  auto seat = [](const eng::Ref<eng::Collider>& c) {
    if (!c) return;
    c->SetEnabled(false);
    // Projection pulls jointed bodies back together when they drift apart. Death leaves it on, so
    // it also serves the ragdoll.
    if (auto* j = c->GetComponent<eng::Joint>()) j->enableProjection = true;
    if (auto* rb = c->GetComponent<eng::Rigidbody>()) {
      rb->SetVelocity(eng::Vector3::zero);
      rb->SetAngularVelocity(eng::Vector3::zero);
      rb->isKinematic = true;
    }
  };
  for (auto& c : armColliders) seat(c);
  for (auto& c : legCollider) seat(c);
  // The second timer is started only if at least one finger-tip solver was held back in this loop.
  bool fingers = false;
  for (auto& s : ikSolvers) {
    if (!s) continue;
    if (IsFingerSolver(s->gameObject()->name)) fingers = true;
    else s->SetEnabled(true);
  }
  if (!fingers) return;
  eng::Ref<Chara> self(this);
  fingerTimer_ =
      TimerHandle(TimerEventMgr::Instance()->Add(0.2f, [self] { if (self) self->EnableFingerSolvers(); }, TimeType::Scaled));
}

void Chara::EnableFingerSolvers() {
  fingerTimer_.Drop();
  for (auto& s : ikSolvers)
    if (s && IsFingerSolver(s->gameObject()->name)) s->SetEnabled(true);
}

// Turns on all solvers at once, finger tips included, without the gap SeatLimbs keeps. Called
// after Death, it would set them working on the ragdoll.
void Chara::SetHandPos(const eng::Vec3& left_, const eng::Vec3& right_) {
  if (leftArm) leftArm->SetPosition(left_);
  if (rightArm) rightArm->SetPosition(right_);
  for (auto& s : ikSolvers)
    if (s) s->SetEnabled(true);
}

void Chara::Death(const eng::Vec3& vel_) {
  // A seat timer still pending would freeze the ragdoll in mid-air.
  CancelTimers();
  // A running animator would keep writing its pose over the limbs that physics is to move.
  if (anim) anim->SetEnabled(false);
  eng::Transform* parent = transform()->parent();
  // The rider becomes a sibling of its former parent, so that parent's motion no longer carries
  // it; without a grandparent it goes to the top level.
  transform()->SetParent(parent ? parent->parent() : nullptr, true);
  const eng::Vec3 root = transform()->position();
  if (rigid) {
    // Forces have no effect on a kinematic body, so the flag is cleared before the push, here and
    // for each limb.
    rigid->isKinematic = false;
    if (auto* c = rigid->GetComponent<eng::Collider>()) c->SetEnabled(true);
    rigid->AddForceAtPosition(eng::Vec3(0.f, 1.f, 1.f) * 30.f, rigid->transform()->position() + eng::Vec3(0.f, -1.f, 1.f),
                              eng::ForceMode::Impulse);
  }
  for (auto& c : armColliders) {
    if (!c) continue;
    c->SetEnabled(true);
    auto* rb = c->GetComponent<eng::Rigidbody>();
    if (!rb) continue;
    rb->isKinematic = false;
    rb->AddForceAtPosition(eng::Vector3::forward * 10.f, root + eng::Vec3(0.f, 0.5f, 1.f), eng::ForceMode::Impulse);
    // Only the arms receive the crash velocity: (0, 0, 10) becomes an impulse of (0, 2, 20).
    rb->AddForce((vel_ + eng::Vector3::up) * 2.f, eng::ForceMode::Impulse);
  }
  for (auto& c : legCollider) {
    if (!c) continue;
    c->SetEnabled(true);
    auto* rb = c->GetComponent<eng::Rigidbody>();
    if (!rb) continue;
    rb->isKinematic = false;
    rb->AddForceAtPosition(eng::Vec3(0.f, 1.f, 0.5f) * 10.f, root + eng::Vec3(0.f, 1.f, 1.f), eng::ForceMode::Impulse);
    rb->AddExplosionForce(50.f, rb->transform()->position() - eng::Vec3(0.f, 1.f, 0.f), 0.2f, -0.5f,
                          eng::ForceMode::Impulse);
  }
  // Solvers left on would drag the hands back towards their targets and hold the ragdoll by its
  // arms.
  for (auto& s : ikSolvers)
    if (s) s->SetEnabled(false);
}

}  // namespace mc
