#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kMinExtent = 1e-4f;  // a flat box still needs a body for Bullet
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
  b.Base<Collider>().Field("size", &BoxCollider::size);
}

ShapeDescription BoxCollider::ShapeFor(const Vec3& lossyScale) const {
  ShapeDescription s;
  s.kind = ShapeDescription::Box;
  s.dims = glm::max(glm::abs(size * lossyScale) * 0.5f, Vec3(kMinExtent));
  return s;
}

}  // namespace eng
