#pragma once
// Settings for a whole subtree: fade it (alpha multiplies every colour below), make its widgets
// non-interactable, or let the pointer pass through it (blocksRaycasts off).
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void Reflect(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }

  // False when an enabled group on obj or an ancestor turns interaction off.
  static bool AllowsInteraction(const SceneObject* obj);
};

}  // namespace eng
