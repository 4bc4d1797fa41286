#pragma once
// A scroll view: dragging moves the content rect inside the viewport along the enabled axes.
// Clamped movement keeps the viewport covered by the content (content smaller than the viewport
// sits at its top-left); with inertia the content glides on after release and slows by
// decelerationRate per second. Normalised positions: horizontal 0 shows the content's left
// edge and 1 its right edge; vertical 0 the bottom and 1 the top.
#include "engine/scene/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

enum class ScrollMovement { Unrestricted = 0, Clamped = 1 };

class ScrollRect : public UiBehaviour {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's rect
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  Event<Vec2> onValueChanged;  // normalised position
  Event<const PointerEventData&> onBeginDrag;
  Event<const PointerEventData&> onEndDrag;

  static void Reflect(TypeBuilder<ScrollRect>& b);

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float n) { SetAxis(0, n); }
  void SetVerticalNormalizedPosition(float n) { SetAxis(1, n); }
  // In the content's anchoredPosition units per second.
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2{0.f}; }
  bool IsDragging() const { return dragging_; }

  unsigned EventMask() const override { return kDrag; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  UiRectF ViewRect() const;
  void SetAxis(int axis, float n);
  // Moves the content by a distance in canvas pixels.
  void MoveContent(Vec2 canvasDelta);
  // Canvas pixels the content must move to obey the clamp (zero when it does).
  Vec2 ClampOffset() const;
  void ApplyClamp();
  void ReportValue();

  bool dragging_ = false;
  Vec2 pointerStart_{0.f};
  Vec2 contentStart_{0.f};
  Vec2 prevPosition_{0.f};
  Vec2 velocity_{0.f};
  Vec2 reported_{-1.f};
};

}  // namespace eng
