/*
 * Routes script calls to the Bullet body behind proxy_ once the component has joined a physics
 * world. Calls that read or change Bullet state go through Live() first, so edited fields such as
 * mass or isKinematic take effect before the call does. Without a live body, velocities fall back
 * to the pending values and poses to the transform, while forces, torques and Sleep do nothing.
 * MovePosition and MoveRotation skip Live() and only leave a request on the proxy for the next
 * step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

using physics_detail::BodyProxy;
using physics_detail::ToBt;
using physics_detail::ToQuat;
using physics_detail::ToVec3;

Rigidbody::~Rigidbody() {
  // Both pointers are null in a body that never joined a physics world, which then has nothing to
  // take out.
  if (physics_ && proxy_) physics_->Unregister(this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& b) {
  b.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* p = PhysicsWorld::Of(world())) p->Register(this);
}

void Rigidbody::OnDisable() {
  if (physics_ && proxy_) physics_->Unregister(this);
}

BodyProxy* Rigidbody::Live() const {
  if (!physics_ || !proxy_) return nullptr;
  // Runs on every call, so a script that sets mass to 2 and then adds a force already gets the new
  // mass in applied.
  physics_->Prepare(proxy_);
  return proxy_;
}

Vec3 Rigidbody::velocity() const {
  if (BodyProxy* p = Live()) return ToVec3(p->body->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (BodyProxy* p = Live()) {
    p->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a non-zero velocity has to wake it. A zero one
    // leaves a sleeper asleep.
    if (v != Vec3(0.f)) p->body->activate(true);
  } else {
    pendingVelocity_ = v;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (BodyProxy* p = Live()) return ToVec3(p->body->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (BodyProxy* p = Live()) {
    p->body->setAngularVelocity(ToBt(w));
    if (w != Vec3(0.f)) p->body->activate(true);
  } else {
    pendingAngularVelocity_ = w;
  }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  BodyProxy* p = Live();
  // A force on a body outside physics is dropped, not kept for later as a velocity is.
  if (!p || p->applied.kinematic) return;
  btRigidBody& b = *p->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 3 on mass
      // 2 becomes force 6, and 6 / 2 = 3.
      b.applyCentralForce(f * p->applied.mass);
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(f * p->applied.mass);
      break;
  }
  b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  BodyProxy* p = Live();
  if (!p || p->applied.kinematic) return;
  btRigidBody& b = *p->body;
  // Bullet wants the point as a world-space offset from the centre of mass: a push at (5, 1, 0) on
  // a body at (5, 0, 0) gives the arm (0, 1, 0).
  const btVector3 arm = ToBt(worldPosition) - b.getCenterOfMassPosition();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      b.applyForce(f * p->applied.mass, arm);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(f * p->applied.mass, arm);
      break;
  }
  b.activate(true);
}

// Distance to the nearest box point sets the strength, but the direction runs through the centre
// of mass and AddForce acts there, so a blast adds no spin.
void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  BodyProxy* p = Live();
  if (!p || p->applied.kinematic) return;
  const Vec3 com = ToVec3(p->body->getCenterOfMassPosition());
  // Distance to the body's surface (its colliders' boxes), so a big body near a small blast is hit.
  Vec3 nearest = com;
  bool haveBox = false;
  Aabb box;
  for (auto* c : p->solids) {
    const Aabb b = c->collider->bounds();
    // The first box is copied whole, since merging it with the default one could stretch the union
    // towards a place no collider occupies.
    if (!haveBox)
      box = b;
    else {
      const Vec3 lo = glm::min(box.min(), b.min()), hi = glm::max(box.max(), b.max());
      box.center = (lo + hi) * 0.5f;
      box.extents = (hi - lo) * 0.5f;
    }
    haveBox = true;
  }
  // A blast inside the box clamps to itself, giving distance 0 and full strength. Without solid
  // colliders the centre of mass stands in.
  if (haveBox) nearest = glm::clamp(position, box.min(), box.max());
  const float distance = glm::length(nearest - position);
  if (radius > 0.f && distance > radius) return;
  // Linear falloff: force 100, radius 10 and distance 4 give 100 * (1 - 0.4) = 60.
  const float strength = radius > 0.f ? force * (1.f - distance / radius) : force;
  // The push seems to come from below the blast by upwardsModifier, which lifts the body.
  const Vec3 from = position - Vec3(0.f, upwardsModifier, 0.f);
  Vec3 dir = com - from;
  const float len = glm::length(dir);
  // A push point on the centre of mass has no direction, and dividing by its length would give
  // NaN, so the body goes straight up.
  dir = len > 1e-6f ? dir / len : Vec3(0.f, 1.f, 0.f);
  AddForce(dir * strength, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  BodyProxy* p = Live();
  if (!p || p->applied.kinematic) return;
  btRigidBody& b = *p->body;
  const btVector3 t = ToBt(torque);
  // The world inertia tensor, for the modes that ignore mass.
  auto inertiaTimes = [&b](const btVector3& v) {
    // Bullet keeps the inverse inertia as a diagonal in body axes, so the vector is turned into
    // those axes, scaled and turned back.
    const btVector3 inv = b.getInvInertiaDiagLocal();
    // A zero inverse marks an axis that torque cannot turn; 0 stands in for the division by zero.
    const btVector3 diag(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0,
                         inv.z() != 0 ? 1 / inv.z() : 0);
    const btMatrix3x3 r = b.getWorldTransform().getBasis();
    return r * (diag * (r.transpose() * v));
  };
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      b.applyTorque(inertiaTimes(t));
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b.applyTorqueImpulse(inertiaTimes(t));
      break;
  }
  b.activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
  // Only the latest request before a step survives, as each call overwrites the one before.
  if (proxy_) {
    proxy_->movePosition = true;
    proxy_->movePos = position;
  } else {
    transform()->SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (proxy_) {
    proxy_->moveRotation = true;
    proxy_->moveRot = glm::normalize(rotation);
  } else {
    transform()->SetRotation(rotation);
  }
}

void Rigidbody::Sleep() {
  BodyProxy* p = Live();
  if (!p || p->applied.kinematic) return;
  // Clearing both velocities keeps the body from resuming its old motion when something wakes it.
  p->body->setLinearVelocity(btVector3(0, 0, 0));
  p->body->setAngularVelocity(btVector3(0, 0, 0));
  p->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (BodyProxy* p = Live()) p->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  BodyProxy* p = Live();
  return p && p->body->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::position() const {
  if (BodyProxy* p = Live()) return ToVec3(p->body->getWorldTransform().getOrigin());
  return transform()->position();
}

Quat Rigidbody::rotation() const {
  if (BodyProxy* p = Live()) return ToQuat(p->body->getWorldTransform().getRotation());
  return transform()->rotation();
}

}  // namespace eng
