#pragma once
// At most one toggle of the group is on; with allowSwitchOff false, tapping the one that is on
// keeps it on.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  static void Reflect(TypeBuilder<ToggleGroup>& b) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  }

  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // Turns every other registered toggle off (each raising its own onValueChanged).
  void NotifyOn(Toggle* on);
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
