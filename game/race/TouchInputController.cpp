/*
 * Answers whether the pointer lies over UI, which gates PressEvent and flags moves and clicks;
 * without a world or UI system it says no.
 */
#include "game/race/TouchInputController.h"

#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"

namespace mc {

bool TouchInputController::IsClickUi() const {
  eng::World* w = world() ? world() : eng::World::Current();
  const eng::UiEventSystem* ui = w ? w->GetSystem<eng::UiEventSystem>() : nullptr;
  return ui && ui->IsPointerOverUI(eng::Input::mousePosition());
}

}  // namespace mc
