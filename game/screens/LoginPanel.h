#pragma once
// The start panel of a login scene: logs every game system in and starts the level "Main" in
// the chosen mode.
#include "engine/ui/Button.h"
#include "game/core/StageType.h"
#include "game/ui/BasePanel.h"

namespace mc {

class LoginPanel : public BasePanel {
 public:
  eng::Ref<eng::Button> NormalModeBtn;
  eng::Ref<eng::Button> ContestModeBtn;

  static void Reflect(eng::TypeBuilder<LoginPanel>& b) {
    b.Field("NormalModeBtn", &LoginPanel::NormalModeBtn).Field("ContestModeBtn", &LoginPanel::ContestModeBtn);
  }

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  static void StartIn(StageType type);
};

}  // namespace mc
