/*
 * Computes a node's rectangle by recursing up its ancestors until a canvas supplies the root
 * frame, or a default frame when there is none. Each level lays its rect out in the parent's
 * units, then folds its own scale into a space that maps local units to canvas pixels. The point
 * conversion to local units runs that mapping backwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
  b.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

// For a parent 400 wide at x 0, anchors 0 to 1, sizeDelta -20 and pivot 0.5, the width is 380, the
// pivot point 200 and the left edge 10.
UiRectF RectTransform::LayoutIn(const UiRectF& p) const {
  const Vec2 a0 = p.min() + anchorMin * p.size();
  const Vec2 a1 = p.min() + anchorMax * p.size();
  const Vec2 size = (a1 - a0) + sizeDelta;
  const Vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
  const Vec2 lo = pivotPoint - size * pivot;
  return {lo.x, lo.y, size.x, size.y};
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  UiFrame f;
  f.rect = LayoutIn(parent.rect);
  const Vec3& s3 = transform()->localScale();
  const Vec2 s{s3.x, s3.y};
  // Scaling around the pivot: a local point q lands at P + (q - P) * s in the parent's units.
  const Vec2 pivotPoint = f.rect.min() + f.rect.size() * pivot;
  // P + (q - P) * s equals (P - P * s) + q * s, so the constant part becomes the origin.
  f.space.origin = parent.space.ToCanvas(pivotPoint - pivotPoint * s);
  f.space.scale = parent.space.scale * s;
  return f;
}

UiFrame RectTransform::ParentFrame() const {
  // Ancestors with neither component are skipped, and their scale with them.
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    SceneObject* o = t->gameObject();
    if (auto* c = o->GetComponent<Canvas>()) return c->RootFrame();
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->Frame();
  }
  return {};
}

UiFrame RectTransform::Frame() const {
  if (auto* c = GetComponent<Canvas>()) return c->RootFrame();
  return FrameIn(ParentFrame());
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const UiRectF r = WorldRect();
  return {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}};
}

UiRectF RectTransform::rect() const {
  const UiRectF r = Frame().rect;
  return {-pivot.x * r.w, -pivot.y * r.h, r.w, r.h};
}

// Inverts LayoutIn: with a 400-unit parent and anchors 0.25 to 0.75, a size of 300 stores 100 in
// sizeDelta.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const UiRectF p = ParentFrame().rect;
  const float parentSize = i == 0 ? p.w : p.h;
  sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
  const Canvas* c = canvas();
  if (!c) return false;
  const UiFrame f = Frame();
  const Vec2 p = f.space.ToLocal(c->ScreenToCanvas(screen));
  local = p - (f.rect.min() + f.rect.size() * pivot);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Canvas* c = canvas();
  return c && WorldRect().Contains(c->ScreenToCanvas(screen));
}

}  // namespace eng
