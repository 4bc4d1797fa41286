#pragma once
// The open/close lifecycle of one panel: its type and group, the four lifecycle events, and
// the registration with the panel manager. Opening and closing complete within the call.
#include <any>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Reflection.h"
#include "game/core/SceneType.h"
#include "game/ui/PanelGroup.h"
#include "game/ui/PanelType.h"

namespace mc {

class OpenClosePanel : public eng::Component {
 public:
  eng::Event<const std::any&> PanelStartOpenEvent;
  eng::Event<> PanelOpenFinishEvent;
  eng::Event<> PanelStartCloseEvent;
  eng::Event<> PanelCloseFinishEvent;

  // None: a sub-panel that never registers with the manager.
  PanelType type = PanelType::None;
  PanelGroup group = PanelGroup::None;
  // Descriptive only: the manager reads scene and residency from the configuration row.
  SceneType scene = SceneType::Main;
  bool isResident = false;
  // Initialise at creation instead of on the first frame.
  bool initOpenAwake = false;
  // Initialisation opens the panel instead of hiding it.
  bool isInitialOpened = false;

  static void Reflect(eng::TypeBuilder<OpenClosePanel>& b) {
    b.Field("type", &OpenClosePanel::type)
        .Field("group", &OpenClosePanel::group)
        .Field("scene", &OpenClosePanel::scene)
        .Field("isResident", &OpenClosePanel::isResident)
        .Field("initOpenAwake", &OpenClosePanel::initOpenAwake)
        .Field("isInitialOpened", &OpenClosePanel::isInitialOpened);
  }

  bool IsOpen = false;
  bool OpenFinish() const { return _openFinish; }
  bool CloseFinish() const { return _closeFinish; }

  void OpenPanel(const std::any& param_);
  void Open() { OpenPanel(std::any{}); }
  void ClosePanel();
  // The initial state: open (isInitialOpened) or hidden without events.
  void Init();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  bool _openFinish = false;
  bool _closeFinish = false;
};

}  // namespace mc
