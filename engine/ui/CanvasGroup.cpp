/*
 * Walks from an object up to its root, refusing at the first enabled non-interactable group; null
 * is allowed.
 */
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool CanvasGroup::AllowsInteraction(const SceneObject* obj) {
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  }
  return true;
}

}  // namespace eng
