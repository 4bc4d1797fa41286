#pragma once
// Internal: turns a collider's shape desc into a Bullet shape.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace eng::physics_detail {

class ShapeFactory {
 public:
  static std::unique_ptr<btCollisionShape> Make(const ShapeDescription& desc);
};

}  // namespace eng::physics_detail
