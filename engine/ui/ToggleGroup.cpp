/*
 * Keeps the registered toggles and, when one turns on, switches the others off through SetIsOn. A
 * toggle going off does not call NotifyOn, so the exchange ends there.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::Register(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Entries whose toggle is gone are swept out as well.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on) {
  // A handler may add or remove toggles; walk a snapshot.
  const std::vector<Ref<Toggle>> snapshot = toggles_;
  for (const Ref<Toggle>& r : snapshot)
    if (Toggle* t = r.get(); t && t != on && t->isOn) t->SetIsOn(false);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn && t->isActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace eng
