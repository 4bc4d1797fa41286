#pragma once
// Base of the widgets a finger operates. It tints its target graphic by state (normal, pressed,
// disabled) and answers whether it can be used now: its own interactable flag, its object active,
// and no canvas group above it turning interaction off.
#include "engine/scene/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class Selectable : public UiBehaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the graphic on this object
  Vec4 normalColor{1.f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Reflect(TypeBuilder<Selectable>& b);

  bool IsInteractable() const;
  // Held down by the pointer now.
  bool IsPressed() const { return pressed_; }
  Graphic* Target() const;

  unsigned EventMask() const override { return kPointerDown | kPointerUp; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnCanvasRefresh() override { ApplyTint(); }
  void OnDisable() override { pressed_ = false; }

 protected:
  void ApplyTint() const;

 private:
  bool pressed_ = false;
};

}  // namespace eng
