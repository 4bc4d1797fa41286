/*
 * Binds the button on its own object to a router call that opens SystemType::None; without a
 * button or a router it does nothing.
 */
#include "game/screens/BackToMainPanel.h"

#include "game/ui/MainSceneUIManager.h"

namespace mc {

void BackToMainPanel::OnCreate() {
  button = GetComponent<eng::Button>();
  if (button) button->onClick.Subscribe(this, [this] { BackToMain(); });
}

void BackToMainPanel::OnDestroyed() {
  if (button) button->onClick.Unsubscribe(this);
}

void BackToMainPanel::BackToMain() {
  if (MainSceneUIManager* router = MainSceneUIManager::Instance()) router->OpenTargetSystem(SystemType::None);
}

}  // namespace mc
