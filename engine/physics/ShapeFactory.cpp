#include "engine/physics/ShapeFactory.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace eng::physics_detail {

std::unique_ptr<btCollisionShape> ShapeFactory::Make(const ShapeDescription& desc) {
  switch (desc.kind) {
    case ShapeDescription::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(desc.dims));
      // Bullet keeps its collision margin inside the box; a thin box needs a thinner margin or
      // its inner extents go negative.
      const float smallest = std::min({desc.dims.x, desc.dims.y, desc.dims.z});
      if (smallest < 2.f * box->getMargin()) box->setMargin(smallest * 0.5f);
      return box;
    }
    case ShapeDescription::Sphere:
      return std::make_unique<btSphereShape>(desc.dims.x);
    case ShapeDescription::Capsule: {
      // Bullet's capsule height is the straight part between the caps.
      const float r = desc.dims.x;
      const float straight = std::max(0.f, desc.dims.y - 2.f * r);
      if (straight <= 0.f) return std::make_unique<btSphereShape>(r);
      if (desc.axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
      if (desc.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
      return std::make_unique<btCapsuleShape>(r, straight);
    }
  }
  return std::make_unique<btSphereShape>(desc.dims.x);
}

}  // namespace eng::physics_detail
