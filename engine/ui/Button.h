#pragma once
// Raises onClick when a press goes down and comes up on it while it is interactable.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
 public:
  Event<> onClick;

  static void Reflect(TypeBuilder<Button>& b) { b.Base<Selectable>(); }

  unsigned EventMask() const override { return Selectable::EventMask() | kClick; }
  void OnPointerClick(PointerEventData& e) override;
  // A click from code (keyboard shortcuts, tests); ignored when not interactable.
  void Press();
};

}  // namespace eng
