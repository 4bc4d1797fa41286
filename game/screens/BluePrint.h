#pragma once
// A level component that opens one panel when its level starts (the start panel of a scene).
#include "game/ui/BasePanel.h"
#include "game/ui/PanelType.h"

namespace mc {

class BluePrint : public eng::Component {
 public:
  PanelType activePanel = PanelType::None;

  static void Reflect(eng::TypeBuilder<BluePrint>& b) { b.Field("activePanel", &BluePrint::activePanel); }

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void OnLevelPreStart() {}
  void OnLevelStart();
};

}  // namespace mc
