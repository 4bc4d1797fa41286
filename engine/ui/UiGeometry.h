#pragma once
// Rectangles and the scale-and-offset spaces UI layout works in. Layout space is canvas pixels
// with the origin at the bottom-left and y up, the convention anchors and pivots are authored in
// ((0,0) is the bottom-left corner of the parent). Only the draw list flips to top-left.
#include <algorithm>

#include "engine/scene/Mathf.h"

namespace eng {

struct UiRectF {
  float x = 0, y = 0, w = 0, h = 0;

  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 size() const { return {w, h}; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Empty() const { return w <= 0 || h <= 0; }
  // Edges count as inside, so a point on the border of two touching widgets hits the later one.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  static UiRectF FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  static UiRectF Intersect(const UiRectF& a, const UiRectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  bool operator==(const UiRectF&) const = default;
};

// Maps a node's local layout units to canvas pixels: canvas = origin + local * scale. Rotation
// is not supported in UI layout; scale is (a widget popping in, a label growing).
struct UiSpace {
  Vec2 origin{0.f};
  Vec2 scale{1.f};

  Vec2 ToCanvas(Vec2 local) const { return origin + local * scale; }
  Vec2 ToLocal(Vec2 canvas) const {
    return {scale.x != 0 ? (canvas.x - origin.x) / scale.x : 0.f,
            scale.y != 0 ? (canvas.y - origin.y) / scale.y : 0.f};
  }
  UiRectF ToCanvas(const UiRectF& r) const {
    const Vec2 a = ToCanvas(r.min()), b = ToCanvas(r.max());
    return UiRectF::FromMinMax(glm::min(a, b), glm::max(a, b));
  }
};

// Where a node sits: its rect in its parent's local units, and the space that maps this node's
// local units (the same units its rect is in, before its own scale) to canvas pixels.
struct UiFrame {
  UiRectF rect;
  UiSpace space;
  UiRectF CanvasRect() const { return space.ToCanvas(rect); }
};

}  // namespace eng
