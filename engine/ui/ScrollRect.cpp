/*
 * Moves a content rect within a view rect by drag, by glide after release, or by a normalised
 * position set from code. These paths change the content's anchoredPosition and end in
 * ReportValue, which raises onValueChanged only when the normalised position differs from the last
 * one reported. Edges are compared in canvas pixels, so distances are divided by the parent's
 * scale before they reach anchoredPosition. OnLateUpdate measures velocity during a drag and
 * spends it afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace eng {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& b) {
  b.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
}

UiRectF ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v->WorldRect();
  if (RectTransform* r = rectTransform()) return r->WorldRect();
  return {};
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  if (!c) return {0.f, 0.f};
  const UiRectF v = ViewRect(), r = c->WorldRect();
  Vec2 n;
  for (int a = 0; a < 2; ++a) {
    // Content 1000 and view 400 give a range of 600; a view edge 150 past the content's edge then
    // reads 0.25.
    const float range = r.size()[a] - v.size()[a];
    if (range <= 0)
      n[a] = v.min()[a] > r.min()[a] ? 1.f : 0.f;
    else
      n[a] = (v.min()[a] - r.min()[a]) / range;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  SetAxis(0, n.x);
  SetAxis(1, n.y);
}

void ScrollRect::SetAxis(int a, float n) {
  RectTransform* c = content.get();
  if (!c) return;
  const UiRectF v = ViewRect(), r = c->WorldRect();
  const float range = r.size()[a] - v.size()[a];
  Vec2 d{0.f};
  // Solves the ratio in normalizedPosition for the content's lower edge: view edge 0, range 600
  // and n 0.25 put it at -150.
  d[a] = (v.min()[a] - n * range) - r.min()[a];
  MoveContent(d);
  ReportValue();
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
  RectTransform* c = content.get();
  if (!c || canvasDelta == Vec2{0.f}) return;
  const Vec2 s = c->ParentFrame().space.scale;
  c->anchoredPosition += Vec2{s.x != 0 ? canvasDelta.x / s.x : 0.f, s.y != 0 ? canvasDelta.y / s.y : 0.f};
}

Vec2 ScrollRect::ClampOffset() const {
  RectTransform* c = content.get();
  if (!c || movementType != ScrollMovement::Clamped) return {0.f, 0.f};
  const UiRectF v = ViewRect(), r = c->WorldRect();
  Vec2 off{0.f};
  if (horizontal) {
    if (r.w <= v.w)
      off.x = v.x - r.x;
    else if (r.x > v.x)
      off.x = v.x - r.x;
    else if (r.xMax() < v.xMax())
      off.x = v.xMax() - r.xMax();
  }
  if (vertical) {
    // y points up, so pinning short content to the top means matching the yMax edges.
    if (r.h <= v.h)
      off.y = v.yMax() - r.yMax();
    else if (r.y > v.y)
      off.y = v.y - r.y;
    else if (r.yMax() < v.yMax())
      off.y = v.yMax() - r.yMax();
  }
  return off;
}

void ScrollRect::ApplyClamp() {
  const Vec2 off = ClampOffset();
  // A correction means the content met an edge, so the glide stops on that axis.
  if (off.x != 0) velocity_.x = 0;
  if (off.y != 0) velocity_.y = 0;
  MoveContent(off);
}

void ScrollRect::ReportValue() {
  const Vec2 n = normalizedPosition();
  if (n == reported_) return;
  reported_ = n;
  onValueChanged.Raise(n);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = Vec2{0.f};
  // From where the finger went down, so the content stays under it past the drag threshold.
  pointerStart_ = ScreenToCanvas(e.pressPosition);
  contentStart_ = c->anchoredPosition;
  prevPosition_ = c->anchoredPosition;
  onBeginDrag.Raise(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  const Vec2 s = c->ParentFrame().space.scale;
  const Vec2 d = ScreenToCanvas(e.position) - pointerStart_;
  // Worked out from the drag's start rather than accumulated, so distance dragged past a clamped
  // edge must be dragged back before the content moves again.
  Vec2 pos = contentStart_;
  if (horizontal && s.x != 0) pos.x += d.x / s.x;
  if (vertical && s.y != 0) pos.y += d.y / s.y;
  c->anchoredPosition = pos;
  ApplyClamp();
  ReportValue();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  // With inertia on, the last smoothed velocity is left for OnLateUpdate to glide on.
  if (!inertia) velocity_ = Vec2{0.f};
  onEndDrag.Raise(e);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vec2{0.f};
}

void ScrollRect::OnLateUpdate() {
  RectTransform* c = content.get();
  const float dt = world()->time().unscaledDeltaTime;
  if (!c || dt <= 0) return;
  if (dragging_) {
    // Smoothed so one uneven frame does not fling the content.
    if (inertia)
      velocity_ = glm::mix(velocity_, (c->anchoredPosition - prevPosition_) / dt, std::min(1.f, dt * 10.f));
  } else if (velocity_ != Vec2{0.f}) {
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    c->anchoredPosition += velocity_ * dt;
    // Raising the rate to dt makes the slowdown independent of frame rate: two half-second steps
    // keep the same fraction as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
    // The decay alone approaches zero without reaching it, so a slow glide is cut off here.
    if (glm::length(velocity_) < 1.f) velocity_ = Vec2{0.f};
    ApplyClamp();
    ReportValue();
  }
  prevPosition_ = c->anchoredPosition;
}

}  // namespace eng
