#pragma once
// Announces the contest the first time it is offered: close it, or go straight to a contest.
#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"

namespace mc {

class ModeUnlockPanel : public BasePanel {
 public:
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Button> raceModeChangeBtn;

  static void Reflect(eng::TypeBuilder<ModeUnlockPanel>& b) {
    b.Field("closeBtn", &ModeUnlockPanel::closeBtn).Field("raceModeChangeBtn", &ModeUnlockPanel::raceModeChangeBtn);
  }

  void OnCreate() override;
  bool OnBackKey() override {
    Close();
    return true;
  }
  void OnDestroyed() override;

 private:
  void Close();
  void GoToContest();
};

}  // namespace mc
