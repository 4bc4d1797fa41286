/*
 * Ties a panel to the open and close events of its OpenClosePanel. The panel itself is the
 * subscription key, which lets OnDestroyed drop the subscriptions without keeping any handles.
 */
#include "game/ui/BasePanel.h"

#include "engine/scene/SceneObject.h"
#include "game/core/LogUtils.h"

namespace mc {

void BasePanel::OnCreate() {
  openClose = GetComponent<OpenClosePanel>();
  if (!openClose) {
    LogUtils::LogWarningFormat("BasePanel {0} must add openclosePanel component!", gameObject()->name);
    return;
  }
  openClose->PanelStartOpenEvent.Subscribe(this, [this](const std::any& obj) { OnPanelStartOpen(obj); });
  openClose->PanelOpenFinishEvent.Subscribe(this, [this] { OnPanelOpenFinish(); });
  openClose->PanelStartCloseEvent.Subscribe(this, [this] { OnPanelStartClose(); });
  openClose->PanelCloseFinishEvent.Subscribe(this, [this] { OnPanelCloseFinish(); });
}

void BasePanel::OnDestroyed() {
  // Without the component OnCreate subscribed nothing, so there is nothing to undo.
  if (!openClose) return;
  openClose->PanelStartOpenEvent.Unsubscribe(this);
  openClose->PanelOpenFinishEvent.Unsubscribe(this);
  openClose->PanelStartCloseEvent.Unsubscribe(this);
  openClose->PanelCloseFinishEvent.Unsubscribe(this);
}

}  // namespace mc
