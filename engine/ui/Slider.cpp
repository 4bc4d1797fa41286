/*
 * Converts between a value and a position along one axis of a track. A press or drag becomes a
 * fraction of the track and then a value, through SetNormalizedValue and SetValue; UpdateVisuals
 * goes the other way, from the value to the anchors of the fill and handle. Each canvas refresh
 * repeats that placement, so a value written straight to the field shows as well, but raises no
 * event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace eng {

void Slider::Reflect(TypeBuilder<Slider>& b) {
  b.Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect);
}

float Slider::Constrain(float v) const {
  // std::clamp needs its low bound first, so a range given backwards, such as 10 to 0, is sorted
  // here.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value = Constrain(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = value;
  SetValueWithoutNotify(v);
  // The comparison uses the constrained value, so dragging past an end or within one whole step
  // raises nothing: with wholeNumbers, 3.2 becomes 3 again.
  if (value != before) onValueChanged.Raise(value);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f));
}

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  // The track is what the handle (or else the fill) moves within.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get())
    track = h->transform()->parent() ? h->transform()->parent()->gameObject()->GetComponent<RectTransform>()
                                     : nullptr;
  if (!track)
    if (RectTransform* f = fillRect.get())
      track = f->transform()->parent() ? f->transform()->parent()->gameObject()->GetComponent<RectTransform>()
                                       : nullptr;
  if (!track) track = rectTransform();
  const Canvas* c = canvas();
  if (!track || !c) return;
  const UiRectF area = track->WorldRect();
  const int a = Axis();
  const float len = a == 0 ? area.w : area.h;
  if (len <= 0) return;
  const Vec2 p = c->ScreenToCanvas(e.position);
  float t = (p[a] - area.min()[a]) / len;
  // A press 30 units into a 100 unit track gives 0.3, or 0.7 when the direction is reversed.
  if (Reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnCanvasRefresh() {
  Selectable::OnCanvasRefresh();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = Axis();
  const bool rev = Reversed();
  if (RectTransform* f = fillRect.get()) {
    // Only the slider's own axis is written. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 reversed.
    f->anchorMin[a] = rev ? 1 - n : 0;
    f->anchorMax[a] = rev ? 1 : n;
  }
  if (RectTransform* h = handleRect.get()) h->anchorMin[a] = h->anchorMax[a] = rev ? 1 - n : n;
}

}  // namespace eng
