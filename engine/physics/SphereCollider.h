#pragma once
// A sphere collider; a non-uniform scale uses its largest axis so the sphere stays round.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void Reflect(TypeBuilder<SphereCollider>& b);
  ShapeDescription ShapeFor(const Vec3& lossyScale) const override;
};

}  // namespace eng
