#pragma once
// Mesh data on the CPU: interleaved-ready vertices and triangle indices. Triangles wind clockwise
// seen from the front, which in our left-handed space makes cross(b - a, c - a) point out of the
// surface.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct MeshVertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  glm::vec4 color{1};  // multiplied into the material's colour (models' vertex paint)
};

struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t TriangleCount() const { return indices.size() / 3; }
  Bounds ComputeBounds() const;
  // Smooth normals from the triangles (area-weighted), for custom meshes that come without them.
  void RecalculateNormals();
};

}  // namespace eng
