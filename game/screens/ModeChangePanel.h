#pragma once
// The mode bar of the home screen: a button back to the normal races while in a contest, and one
// to the contest otherwise. A press swaps the stage at once and tells the screens one second later,
// when the new stage is in.
#include "engine/ui/Button.h"
#include "game/core/StageType.h"
#include "game/race/TimerHandle.h"
#include "game/ui/BasePanel.h"

namespace mc {

class ModeChangePanel : public BasePanel {
 public:
  static constexpr float MODE_EVENT_DELAY = 1.f;

  eng::Ref<eng::SceneObject> normalMode;   // carries the button back to normal mode
  eng::Ref<eng::SceneObject> contestMode;  // carries the button to contest mode

  static void Reflect(eng::TypeBuilder<ModeChangePanel>& b) {
    b.Field("normalMode", &ModeChangePanel::normalMode).Field("contestMode", &ModeChangePanel::contestMode);
  }

  eng::Button* NormalModeBtn() const { return normalModeBtn.get(); }
  eng::Button* ContestModeBtn() const { return contestModeBtn.get(); }

  void ChangeMode(StageType type);

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;

 private:
  void SwitchTo(StageType type);

  eng::Ref<eng::Button> normalModeBtn;
  eng::Ref<eng::Button> contestModeBtn;
  TimerHandle modeTimer;
};

}  // namespace mc
