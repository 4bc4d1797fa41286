#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"

namespace eng {

void RegisterAnimComponents() {
  auto& reg = ComponentRegistry::Instance();
  auto& animator = reg.Register<Animator>("Animator");
  // A copy of a template plays the same controller, owned or referenced.
  animator.extraCopy = [](const Component& src, Component& dst, const CloneMap&) {
    const auto& from = static_cast<const Animator&>(src);
    if (from.OwnedController()) static_cast<Animator&>(dst).SetController(from.OwnedController());
  };
  reg.Register<TwoBoneIK>("TwoBoneIK");
}

}  // namespace eng
