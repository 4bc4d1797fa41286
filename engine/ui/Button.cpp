/*
 * Pointer clicks and Press share one interactable check before onClick is raised.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace eng
