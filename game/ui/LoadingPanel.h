#pragma once
// The cover shown while a level loads: it opens itself when a level starts loading, keeps its bar
// at 0 until the scene has loaded, follows the level's template loading over the bar's upper
// half, fills it once the level is about to start and closes 0.1 s after the level started.
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace mc {

class LoadingPanel : public BasePanel {
 public:
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> pctText;
  bool showSlider = true;
  // Bar advance per frame.
  float step = 0.01f;

  static void Reflect(eng::TypeBuilder<LoadingPanel>& b) {
    b.Field("slider", &LoadingPanel::slider)
        .Field("pctText", &LoadingPanel::pctText)
        .Field("showSlider", &LoadingPanel::showSlider)
        .Field("step", &LoadingPanel::step);
  }

  bool SliderFinish() const { return _sliderFinish; }
  float CurValue() const { return curValue; }
  float ToValue() const { return toValue; }

  void OnStartLoadingLevel(const std::string& name);
  void OnLevelLoaded();
  void OnLevelPreStart();
  void OnLevelStart();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelOpenFinish() override;

 private:
  eng::Routine SliderRoutine();
  eng::Routine FillRoutine();
  eng::Routine CloseWhenFinished();
  void UpdateDisplay();

  bool _sliderFinish = false;
  float curValue = 0;
  float toValue = 0;
  bool routineStop = false;
  eng::RoutineHandle addRoutine;
  int shownPct_ = -1;
};

}  // namespace mc
