#pragma once
// The road under the route: a flat ribbon of a given width laid along the route points, its
// edges smoothed between the points (a Catmull-Rom curve through them) and mitred at every
// joint, so a bend reads as a curve and not as a row of overlapping quads. u runs across the
// road (0 at its left edge, 1 at its right), v along it in units of `tileLength`, so a road
// texture repeats down the route.
#include <span>

#include "engine/render/Mesh.h"
#include "engine/scene/Mathf.h"

namespace mc {

struct RoadShape {
  float width = 5;
  float tileLength = 5;   // road length one texture repeat covers
  float height = 0.012f;  // above the ground, under pads and lines laid on it
  int subdivisions = 3;   // curve pieces between two route points
};

class RoadMesh {
 public:
  // Fewer than two distinct points give an empty mesh.
  static eng::Mesh Build(std::span<const eng::Vec3> points, const RoadShape& shape);
};

}  // namespace mc
