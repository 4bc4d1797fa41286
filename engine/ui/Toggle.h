#pragma once
// An on/off switch: a click flips isOn (within its group's rule) and raises onValueChanged;
// the graphic (a checkmark) shows only while on.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

class Toggle : public Selectable {
 public:
  bool isOn = false;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  static void Reflect(TypeBuilder<Toggle>& b);

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  unsigned EventMask() const override { return Selectable::EventMask() | kClick; }
  void OnPointerClick(PointerEventData& e) override;
  void OnCanvasRefresh() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  Ref<ToggleGroup> registeredWith_;
};

}  // namespace eng
