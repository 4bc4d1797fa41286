#pragma once
// A joint between this object's rigid body and connectedBody (or the world when none): a hinge
// for elbows and knees, a character joint (twist plus two swing cones) for shoulders and hips, or
// fixed. Anchor and axes are in the object's local space; the connected side's anchor is taken
// from where the bodies stand when the joint is made.
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct JointProxy;
}

class Joint : public Component {
 public:
  enum class Type { Hinge = 0, Character = 1, Fixed = 2 };

  ~Joint() override;

  Type type = Type::Hinge;
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0.f};
  Vec3 axis{1.f, 0.f, 0.f};       // hinge axis; twist axis of a character joint
  Vec3 swingAxis{0.f, 1.f, 0.f};  // character joint: the axis of swing1
  // Hinge limits in degrees, used when useLimits.
  bool useLimits = false;
  float minAngle = -45.f;
  float maxAngle = 45.f;
  // Character joint limits in degrees.
  float lowTwistLimit = -20.f;
  float highTwistLimit = 70.f;
  float swing1Limit = 40.f;
  float swing2Limit = 40.f;
  // Whether the two joined bodies collide with each other.
  bool enableCollision = false;
  // Read from templates but unused: Bullet's solver keeps limbs together without a projection pass.
  bool enableProjection = false;

  static void Reflect(TypeBuilder<Joint>& b);

  // True while the joint constrains the bodies (both exist in the physics world).
  bool IsActive() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  physics_detail::JointProxy* proxy_ = nullptr;
};

}  // namespace eng
