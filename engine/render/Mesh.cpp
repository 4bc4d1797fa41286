/*
 * Derives bounds and smooth normals from a mesh's own vertices and triangles.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng {

Bounds Mesh::ComputeBounds() const {
  Bounds b;
  if (vertices.empty()) return b;
  // Starts from a real vertex; starting from zero would stretch the box to the origin.
  b.min = b.max = vertices[0].position;
  for (const auto& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

void Mesh::RecalculateNormals() {
  for (auto& v : vertices) v.normal = glm::vec3(0);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    auto& a = vertices[indices[i]];
    auto& b = vertices[indices[i + 1]];
    auto& c = vertices[indices[i + 2]];
    // Left unnormalised: its length is twice the triangle's area, which weights larger faces more.
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (auto& v : vertices) {
    const float len = glm::length(v.normal);
    // Unused vertices, or ones whose faces cancel out, point up instead of dividing by zero.
    v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0, 1, 0);
  }
}

}  // namespace eng
