#pragma once
// Base of the collider components. A collider takes part in physics while it is enabled and its
// object is active; switching it off ends its contacts silently (no trigger exit). A collider
// belongs to the rigid body of the nearest ancestor (itself included) that has one; without a
// body it is static and follows its transform.
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct ColliderProxy;
}

// A collider's shape in world units (scale applied), which is also what decides when the physics
// shape has to be rebuilt.
struct ShapeDescription {
  enum Kind { Box, Sphere, Capsule } kind = Box;
  Vec3 dims{0.f};  // box: half extents; sphere: x = radius; capsule: x = radius, y = total height
  int axis = 1;    // capsule: 0 = x, 1 = y, 2 = z
  bool operator==(const ShapeDescription&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.f};  // offset in the object's local space

  static void Reflect(TypeBuilder<Collider>& b);

  // The body this collider moves with and reports to, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider as its transform stands now.
  Aabb bounds() const;

  // The shape for the given lossy scale of the transform.
  virtual ShapeDescription ShapeFor(const Vec3& lossyScale) const = 0;
  // World pose of the shape: the transform's rotation, its position shifted by center.
  Vec3 WorldCenter() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  physics_detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace eng
