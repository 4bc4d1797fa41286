/*
 * Turns route points into a ribbon in three passes: near-duplicate points are dropped, a curve is
 * sampled through the rest, and each sample becomes a left and a right vertex joined to the next
 * pair by two triangles. The order matters, as the curve needs distinct neighbours and the index
 * loop expects the vertices as left, right, left, right.
 */
#include "game/race/RoadMesh.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

namespace mc {
namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
eng::Vec3 CatmullRom(const eng::Vec3& p0, const eng::Vec3& p1, const eng::Vec3& p2, const eng::Vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.f * p1) + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

}  // namespace

eng::Mesh RoadMesh::Build(std::span<const eng::Vec3> points, const RoadShape& shape) {
  // Repeated points would give a joint no direction.
  std::vector<eng::Vec3> pts;
  pts.reserve(points.size());
  for (const eng::Vec3& p : points)
    if (pts.empty() || glm::distance(pts.back(), p) > 1e-3f) pts.push_back(p);
  eng::Mesh mesh;
  if (pts.size() < 2) return mesh;

  const int sub = std::max(shape.subdivisions, 1);
  std::vector<eng::Vec3> curve;
  // Five points with 3 subdivisions give 4 * 3 + 1 = 13 samples, hence 26 vertices and 72 indices.
  curve.reserve((pts.size() - 1) * static_cast<std::size_t>(sub) + 1);
  const std::size_t last = pts.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    // The first and last segments have no outer neighbour, so their own end point is used twice.
    const eng::Vec3& p0 = pts[i > 0 ? i - 1 : 0];
    const eng::Vec3& p3 = pts[std::min(i + 2, last)];
    for (int k = 0; k < sub; ++k)
      curve.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / static_cast<float>(sub)));
  }
  // k stops before t = 1, which is the next segment's start, so the final point has to be added
  // here.
  curve.push_back(pts.back());

  const float half = shape.width * 0.5f;
  const float tile = std::max(shape.tileLength, 0.01f);
  float along = 0;
  mesh.vertices.reserve(curve.size() * 2);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    if (i > 0) along += glm::distance(curve[i], curve[i - 1]);
    // The joint's direction halves the turn, so both pieces meet it edge to edge.
    eng::Vec3 dir = curve[std::min(i + 1, curve.size() - 1)] - curve[i > 0 ? i - 1 : 0];
    // Flattened so the ribbon stays level from edge to edge on a slope; a vertical or zero
    // direction falls back to +z.
    dir.y = 0;
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : eng::Vec3(0, 0, 1);
    const eng::Vec3 right(dir.z, 0, -dir.x);  // y up, z forward: right of the way ahead
    const eng::Vec3 centre(curve[i].x, curve[i].y + shape.height, curve[i].z);
    const float v = along / tile;
    mesh.vertices.push_back({centre - right * half, {0, 1, 0}, {0, v}, {1, 1, 1, 1}});
    mesh.vertices.push_back({centre + right * half, {0, 1, 0}, {1, v}, {1, 1, 1, 1}});
  }
  mesh.indices.reserve((curve.size() - 1) * 6);
  for (std::uint32_t i = 0; i + 1 < curve.size(); ++i) {
    const std::uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    // Clockwise seen from above, the front face of this engine.
    mesh.indices.insert(mesh.indices.end(), {l0, l1, r0, r0, l1, r1});
  }
  return mesh;
}

}  // namespace mc
