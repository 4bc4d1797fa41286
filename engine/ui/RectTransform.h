#pragma once
// A UI node's rectangle, laid out inside its parent's rectangle by anchors and a pivot.
// Layout space is canvas pixels, origin bottom-left, y up: anchor (0,0) is the parent's
// bottom-left corner, (1,1) its top-right; anchoredPosition is the pivot's offset from the
// anchor reference point and sizeDelta is how much larger than the anchor span the rect is.
// The object's Transform scale (x, y) scales the node and its children around the pivot.
// Nothing is cached: a rect is computed from the fields each time it is asked for.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f, 0.f};
  Vec2 sizeDelta{100.f, 100.f};

  static void Reflect(TypeBuilder<RectTransform>& b);

  // This rect inside a parent rect, both in the parent's local units.
  UiRectF LayoutIn(const UiRectF& parentRect) const;
  // This node's frame given its parent's frame.
  UiFrame FrameIn(const UiFrame& parent) const;
  // The frame of this node / of what it is laid out in (the nearest ancestor RectTransform, or
  // the canvas; a canvas object always fills its canvas).
  UiFrame Frame() const;
  UiFrame ParentFrame() const;

  // In canvas pixels (bottom-left origin).
  UiRectF WorldRect() const { return Frame().CanvasRect(); }
  // Bottom-left, top-left, top-right, bottom-right, in canvas pixels.
  std::array<Vec2, 4> GetWorldCorners() const;
  // The rect relative to the pivot, in local units: x = -pivot.x * width, ...
  UiRectF rect() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The canvas this node draws on (nearest Canvas on this object or an ancestor).
  Canvas* canvas() const;
  // A window point (pixels, top-left origin) in this node's local units relative to the pivot;
  // false when the node is on no canvas.
  bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;
};

}  // namespace eng
