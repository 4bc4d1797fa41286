#pragma once
// Offsets an open 2D polyline sideways by a fixed distance: both ends move perpendicular to their
// end segments, every inner point to the mitre where its two offset neighbours meet. Works in
// doubles on the shared lists newX / newY, which getEnlarged appends to and never clears.
#include <utility>
#include <vector>

#include "engine/scene/Mathf.h"

namespace mc {

class ParallelPointClass {
 public:
  using Point = std::pair<double, double>;

  static inline std::vector<double> newX;
  static inline std::vector<double> newY;

  static Point normalizeVec(double x, double y);
  // Where line p1p2 meets line p3p4 (non-finite for parallel lines).
  static Point findIntesection(Point p1, Point p2, Point p3, Point p4);
  // The segment of line's first two points moved by its left normal times offsetPixels.
  static std::vector<eng::Vec2> ParallelPoint(const std::vector<eng::Vec2>& line, float offsetPixels);
  // Appends the offset polyline of (oldX, oldY), n >= 2 points, to newX / newY.
  static void getEnlarged(const std::vector<double>& oldX, const std::vector<double>& oldY, double offset);
};

}  // namespace mc
