#pragma once
// A rigid body. Dynamic bodies are moved by Bullet and write their pose to the transform after
// each step; kinematic bodies follow their transform (or MovePosition / MoveRotation) and push
// dynamic ones. The body's colliders are the enabled ones on its object and on descendants that
// have no nearer body of their own. The centre of mass is the object's origin.
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // Editor-set fields; changes apply before the next step or the next call below.
  float mass = 1.f;
  float drag = 0.f;           // linear: velocity shrinks by 1 / (1 + drag * dt) per step
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  static void Reflect(TypeBuilder<Rigidbody>& b);

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  // Radians per second, world space.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);
  // Pushes the body away from position, full strength at the centre fading to none at radius
  // (radius 0: full strength at any distance). upwardsModifier lowers the point the push seems to
  // come from, which lifts the body more.
  void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // Kinematic moves that the next step carries out with a velocity, so dynamic bodies in the way
  // are pushed. On a dynamic body they teleport at the next step.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // The body's pose as physics sees it (the transform's between steps).
  Vec3 position() const;
  Quat rotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Brings the Bullet body up to date with the fields before a script touches it; null when the
  // body takes no part in physics.
  physics_detail::BodyProxy* Live() const;

  PhysicsWorld* physics_ = nullptr;
  physics_detail::BodyProxy* proxy_ = nullptr;
  // Values set while the body is not in a physics world, handed over when it joins.
  Vec3 pendingVelocity_{0.f};
  Vec3 pendingAngularVelocity_{0.f};
};

}  // namespace eng
