#include "engine/physics/ShapeFactory.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace eng::physics_detail {

std::unique_ptr<btCollisionShape> ShapeFactory::Make(const ShapeSpec& spec) {
  switch (spec.kind) {
    case ShapeSpec::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(spec.dims));
      // Bullet keeps its collision margin inside the box; a thin box needs a thinner margin or
      // its inner extents go negative.
      const float smallest = std::min({spec.dims.x, spec.dims.y, spec.dims.z});
      if (smallest < 2.f * box->getMargin()) box->setMargin(smallest * 0.5f);
      return box;
    }
    case ShapeSpec::Sphere:
      return std::make_unique<btSphereShape>(spec.dims.x);
    case ShapeSpec::Capsule: {
      // Bullet's capsule height is the straight part between the caps.
      const float r = spec.dims.x;
      const float straight = std::max(0.f, spec.dims.y - 2.f * r);
      if (straight <= 0.f) return std::make_unique<btSphereShape>(r);
      if (spec.axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
      if (spec.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
      return std::make_unique<btCapsuleShape>(r, straight);
    }
  }
  return std::make_unique<btSphereShape>(spec.dims.x);
}

}  // namespace eng::physics_detail
