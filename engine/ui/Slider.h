#pragma once
// A value between minValue and maxValue picked by dragging along the slider. The fill rect
// (anchored to its parent, the fill area) stretches from the start to the value and the handle
// sits at the value; pressing anywhere on the slider jumps there. Scripts set the value with
// SetValue (which notifies) so listeners hear of it.
#include "engine/scene/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  static void Reflect(TypeBuilder<Slider>& b);

  // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  unsigned EventMask() const override { return Selectable::EventMask() | kDrag; }
  bool UseDragThreshold() const override { return false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override { FollowPointer(e); }
  void OnDrag(PointerEventData& e) override { FollowPointer(e); }
  void OnCanvasRefresh() override;
  void OnCreate() override { UpdateVisuals(); }

 private:
  float Constrain(float v) const;
  int Axis() const;
  bool Reversed() const;
  void FollowPointer(const PointerEventData& e);
  void UpdateVisuals();
};

}  // namespace eng
