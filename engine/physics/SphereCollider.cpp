#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
  b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

ShapeSpec SphereCollider::Spec(const Vec3& lossyScale) const {
  const Vec3 s = glm::abs(lossyScale);
  ShapeSpec spec;
  spec.kind = ShapeSpec::Sphere;
  spec.dims.x = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 1e-4f);
  return spec;
}

}  // namespace eng
