#pragma once
// A capsule collider: height is the full length, caps included, along direction (0 = x, 1 = y,
// 2 = z). A height under two radii gives a sphere.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  static void Reflect(TypeBuilder<CapsuleCollider>& b);
  ShapeDescription ShapeFor(const Vec3& lossyScale) const override;
};

}  // namespace eng
