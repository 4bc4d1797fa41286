#pragma once
// Base of every panel behaviour: finds the OpenClosePanel on its object at creation and turns
// its four lifecycle events into virtual calls. Subclasses run the base hooks first.
#include <any>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/OpenClosePanel.h"

namespace mc {

class BasePanel : public eng::Component {
 public:
  eng::Ref<OpenClosePanel> openClose;

  void OnCreate() override;
  void OnDestroyed() override;

  virtual void OnPanelCloseFinish() {}
  virtual void OnPanelStartClose() {}
  virtual void OnPanelOpenFinish() {}
  virtual void OnPanelStartOpen(const std::any& obj) { (void)obj; }
  // The back key while this panel is the top one: true when the panel took it (closed itself or
  // chose its plain answer). By default a panel keeps the screen: it has something to decide.
  virtual bool OnBackKey() { return false; }
};

}  // namespace mc
