#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b) {
  b.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

ShapeDescription CapsuleCollider::ShapeFor(const Vec3& lossyScale) const {
  const Vec3 s = glm::abs(lossyScale);
  const int axis = std::clamp(direction, 0, 2);
  // The radius grows with the larger of the two scales across the axis, so the capsule stays round.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  ShapeDescription desc;
  desc.kind = ShapeDescription::Capsule;
  desc.axis = axis;
  desc.dims.x = std::max(std::abs(radius) * across, 1e-4f);
  desc.dims.y = std::max(std::abs(height) * s[axis], 0.f);
  return desc;
}

}  // namespace eng
