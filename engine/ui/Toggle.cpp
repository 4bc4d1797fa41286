/*
 * Holds an on/off flag and keeps the graphic's alpha in step with it. Clicks and both setters end
 * in Set, which updates its own state, lets the group turn the others off, and raises its event
 * last, so listeners find the group already settled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng {

void Toggle::Reflect(TypeBuilder<Toggle>& b) {
  b.Base<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn) return;
  isOn = on;
  if (Graphic* g = graphic.get()) g->SetShownAlpha(isOn ? 1.f : 0.f);
  if (on)
    if (ToggleGroup* g = group.get()) g->NotifyOn(this);
  if (notify) onValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.get();
  // This rule binds clicks only; SetIsOn(false) still turns the toggle off.
  if (isOn && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void Toggle::OnCanvasRefresh() {
  Selectable::OnCanvasRefresh();
  if (Graphic* g = graphic.get()) g->SetShownAlpha(isOn ? 1.f : 0.f);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.get()) {
    g->Register(this);
    registeredWith_ = g;
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  // Leaves the group it joined, even if the group field has changed since.
  if (ToggleGroup* g = registeredWith_.get()) g->Unregister(this);
  registeredWith_.reset();
}

}  // namespace eng
