#include "engine/fx/ParticleShape.h"

#include <cmath>

namespace eng {

ParticleSpawn ParticleShape::Sample(Random& random) const {
  ParticleSpawn s;
  if (!enabled) return s;
  switch (shape) {
    case ParticleShapeType::Cone: {
      // The spread grows with the distance from the axis, so the cone's sides keep `angle`
      // whatever the radius; a zero radius still fans out from the apex.
      const Vec2 u = random.InsideUnitCircle();
      const float spread = std::tan(Mathf::Clamp(angle, 0.f, 89.f) * Mathf::Deg2Rad);
      s.position = Vec3(u * radius, 0.f);
      s.direction = glm::normalize(Vec3(u * spread, 1.f));
      break;
    }
    case ParticleShapeType::Sphere: {
      const Vec3 u = random.InsideUnitSphere();
      s.position = u * radius;
      const float len = glm::length(u);
      s.direction = len > 1e-6f ? u / len : random.OnUnitSphere();
      break;
    }
    case ParticleShapeType::Box: {
      const float x = random.Range(-0.5f, 0.5f), y = random.Range(-0.5f, 0.5f), z = random.Range(-0.5f, 0.5f);
      s.position = Vec3(x, y, z) * boxSize;
      break;
    }
    case ParticleShapeType::Edge:
      s.position = Vec3(random.Range(-radius, radius), 0.f, 0.f);
      s.direction = Vector3::up;
      break;
  }
  return s;
}

}  // namespace eng
