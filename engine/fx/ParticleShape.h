#pragma once
// Where a particle is born and which way it starts moving, in the system's local space.
#include "engine/scene/Mathf.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflection.h"

namespace eng {

enum class ParticleShapeType : int {
  Cone = 0,    // from a disc of `radius` in the xy plane, spreading up to `angle` around +z
  Sphere = 1,  // from inside a ball of `radius`, outwards
  Box = 2,     // from inside a box of `boxSize` centred on the origin, along +z
  Edge = 3,    // from a segment of length 2 × `radius` along x, along +y
};

struct ParticleSpawn {
  Vec3 position{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // unit length
};

struct ParticleShape {
  bool enabled = true;  // off: every particle starts at the origin moving along +z
  ParticleShapeType shape = ParticleShapeType::Cone;
  float angle = 25;  // degrees, cone only
  float radius = 1;
  Vec3 boxSize{1.f};

  ParticleSpawn Sample(Random& random) const;

  static void Reflect(TypeBuilder<ParticleShape>& b) {
    b.Field("enabled", &ParticleShape::enabled)
        .Field("shape", &ParticleShape::shape)
        .Field("angle", &ParticleShape::angle)
        .Field("radius", &ParticleShape::radius)
        .Field("boxSize", &ParticleShape::boxSize);
  }
};

}  // namespace eng
