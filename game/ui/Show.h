#pragma once
// Switches a screen's part on or off by its object; a part the layout does not have is skipped.
#include "engine/scene/SceneObject.h"

namespace mc {

inline void Show(eng::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
inline void Show(const eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace mc
