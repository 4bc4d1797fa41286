#pragma once
// A box collider, size in the object's local units.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vec3 size{1.f};

  static void Reflect(TypeBuilder<BoxCollider>& b);
  ShapeDescription ShapeFor(const Vec3& lossyScale) const override;
};

}  // namespace eng
