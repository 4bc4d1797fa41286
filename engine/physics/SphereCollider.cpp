/*
 * Sizes the sphere from absolute values, so mirrored scales work, with a small floor against zero
 * size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
  b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

ShapeDescription SphereCollider::ShapeFor(const Vec3& lossyScale) const {
  const Vec3 s = glm::abs(lossyScale);
  ShapeDescription desc;
  desc.kind = ShapeDescription::Sphere;
  // Radius 0.5 at scale (1, -3, 2) gives 1.5.
  desc.dims.x = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 1e-4f);
  return desc;
}

}  // namespace eng
