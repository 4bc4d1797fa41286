/*
 * Keeps a pressed flag from pointer events and turns it, together with the usable state, into a
 * tint at each canvas refresh. Usability is worked out afresh on every call, so switching off the
 * object or a group above it needs no notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace eng {

void Selectable::Reflect(TypeBuilder<Selectable>& b) {
  b.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::ApplyTint() const {
  Graphic* g = Target();
  if (!g) return;
  // Disabled is tested before pressed, so a widget switched off in mid-press shows disabledColor.
  g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace eng
