/*
 * Builds the offset line vertex by vertex. getEnlarged first treats the points as a closed ring,
 * so that each vertex has two neighbours, and sets the inner ones with normalizeVec and
 * findIntesection. The two ends have no real second neighbour, so they come from ParallelPoint
 * instead, which works in floats. A caller that wants only the new line must empty the shared
 * lists first.
 */
#include "game/race/ParallelPointClass.h"

#include <algorithm>
#include <cmath>

namespace mc {

// Needs a vector with some length: (3, 4) gives (0.6, 0.8), while (0, 0) divides by zero and gives
// NaN.
ParallelPointClass::Point ParallelPointClass::normalizeVec(double x, double y) {
  const double l = std::sqrt(x * x + y * y);
  return {x / l, y / l};
}

ParallelPointClass::Point ParallelPointClass::findIntesection(Point p1, Point p2, Point p3, Point p4) {
  const auto [p1x, p1y] = p1;
  const auto [p2x, p2y] = p2;
  const auto [p3x, p3y] = p3;
  const auto [p4x, p4y] = p4;
  // t is the position along p1p2, 0 at p1 and 1 at p2, and is not clamped, so the meeting point
  // may lie beyond the segments. For (0,0)-(2,0) and (1,-1)-(1,1) it is -2 / -4 = 0.5, which gives
  // (1, 0).
  const double t = ((p3y - p1y) * (p4x - p3x) + (p1x - p3x) * (p4y - p3y)) /
                   ((p2y - p1y) * (p4x - p3x) - (p2x - p1x) * (p4y - p3y));
  return {p1x + t * (p2x - p1x), p1y + t * (p2y - p1y)};
}

std::vector<eng::Vec2> ParallelPointClass::ParallelPoint(const std::vector<eng::Vec2>& line, float offsetPixels) {
  const eng::Vec2 a = line.at(0), b = line.at(1);
  const float l = glm::length(a - b);
  // From (0,0) to (10,0) with offset 2 this is (0, 10) * 2 / 10 = (0, 2); a negative offset moves
  // the segment to the right instead.
  const eng::Vec2 n = eng::Vec2(-(b.y - a.y), b.x - a.x) * offsetPixels / l;
  return {a + n, b + n};
}

void ParallelPointClass::getEnlarged(const std::vector<double>& oldX, const std::vector<double>& oldY,
                                     double offset) {
  const int n = static_cast<int>(std::min(oldX.size(), oldY.size()));
  if (n < 2) return;
  auto at = [&](int i) { return Point{oldX[static_cast<size_t>(i)], oldY[static_cast<size_t>(i)]}; };
  for (int j = 0; j < n; ++j) {
    const int i = j == 0 ? n - 1 : j - 1;
    const int k = (j + 1) % n;
    const Point pi = at(i), pj = at(j), pk = at(k);
    const Point a = normalizeVec(pj.first - pi.first, pj.second - pi.second);
    const Point b = normalizeVec(pk.first - pj.first, pk.second - pj.second);
    // Left normals (-vy, vx) times the offset.
    const Point na{-a.second * offset, a.first * offset};
    const Point nb{-b.second * offset, b.first * offset};
    // For (0,0), (10,0), (10,10) and offset 1 the middle point has na = (0, 1) and nb = (-1, 0),
    // so the lines y = 1 and x = 9 meet at (9, 1).
    const Point x = findIntesection({pi.first + na.first, pi.second + na.second},
                                    {pj.first + na.first, pj.second + na.second},
                                    {pj.first + nb.first, pj.second + nb.second},
                                    {pk.first + nb.first, pk.second + nb.second});
    if (j > 0) {
      newX.push_back(x.first);
      newY.push_back(x.second);
    } else {
      const auto first = ParallelPoint({eng::Vec2(static_cast<float>(pj.first), static_cast<float>(pj.second)),
                                        eng::Vec2(static_cast<float>(pk.first), static_cast<float>(pk.second))},
                                       static_cast<float>(offset));
      newX.push_back(first[0].x);
      newY.push_back(first[0].y);
    }
  }
  // The loop joined the last point to the first through the wrap, which is wrong for an open line,
  // so that result is replaced by the last segment's end moved straight sideways. The early return
  // for n < 2 guarantees there is something to pop.
  newX.pop_back();
  newY.pop_back();
  const Point pa = at(n - 2), pb = at(n - 1);
  const auto last = ParallelPoint({eng::Vec2(static_cast<float>(pa.first), static_cast<float>(pa.second)),
                                   eng::Vec2(static_cast<float>(pb.first), static_cast<float>(pb.second))},
                                  static_cast<float>(offset));
  newX.push_back(last[1].x);
  newY.push_back(last[1].y);
}

}  // namespace mc
