/*
 * Rotates the icon about z each late update; zero speed holds it still.
 */
#include "game/ui/LoadingRotain.h"

#include "engine/scene/Transform.h"

namespace mc {

void LoadingRotain::OnLateUpdate() {
  if (!load_ico || speed == 0) return;
  load_ico->transform()->Rotate(eng::Vec3(0.f, 0.f, speed > 0 ? -3.f : 3.f));
}

}  // namespace mc
