#pragma once
// The primitive shapes the game builds its world from, centred on the origin like the usual
// engine primitives: box of the given size, sphere of radius, cylinder / capsule along y, plane
// in x-z facing up.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace eng {

class MeshFactory {
 public:
  static Mesh Box(glm::vec3 size = glm::vec3(1));
  static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // height is the whole length including both caps (at least 2 * radius).
  static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
  static Mesh Plane(glm::vec2 size = glm::vec2(10), int divisions = 1);
  // Positions and triangles from outside; normals and uvs are optional (computed / zero when
  // missing or of the wrong count). Indices out of range are dropped with a logged error.
  static Mesh Custom(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                     const std::vector<glm::vec3>& normals = {}, const std::vector<glm::vec2>& uvs = {});
};

}  // namespace eng
