/*
 * Declares the sliders and labels of a movement tuning screen, together with references to the
 * battle manager and the rider. Each slider has a matching label and a change handler. The
 * handlers discard the value they get, so moving a slider through them changes nothing in the
 * race.
 */
#pragma once
// A tuning panel with five sliders for the rider's movement values. The values are shown but not
// applied: the rider's movement constants come from its template.
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace mc {

// Forward declarations are enough here, since the header only holds references and returns a
// pointer; code that uses the rider's members needs the full type.
class BattleManager;
class PlayerController;

class DebugPanel : public BasePanel {
 public:
  eng::Ref<eng::Slider> maxSpeedSlider;
  eng::Ref<eng::Slider> minSpeedPctSlider;
  eng::Ref<eng::Slider> horMoveControlSlider;
  eng::Ref<eng::Slider> horMoveOverSlider;
  eng::Ref<eng::Slider> horMoveStopTimeSlider;
  eng::Ref<eng::Text> maxSpeedLabel;
  eng::Ref<eng::Text> minSpeedPctLabel;
  eng::Ref<eng::Text> horMoveControlLabel;
  eng::Ref<eng::Text> horMoveOverLabel;
  eng::Ref<eng::Text> horMoveStopTimeLabel;

  static void Reflect(eng::TypeBuilder<DebugPanel>& b) {
    b.Field("maxSpeedSlider", &DebugPanel::maxSpeedSlider)
        .Field("minSpeedPctSlider", &DebugPanel::minSpeedPctSlider)
        .Field("horMoveControlSlider", &DebugPanel::horMoveControlSlider)
        .Field("horMoveOverSlider", &DebugPanel::horMoveOverSlider)
        .Field("horMoveStopTimeSlider", &DebugPanel::horMoveStopTimeSlider)
        .Field("maxSpeedLabel", &DebugPanel::maxSpeedLabel)
        .Field("minSpeedPctLabel", &DebugPanel::minSpeedPctLabel)
        .Field("horMoveControlLabel", &DebugPanel::horMoveControlLabel)
        .Field("horMoveOverLabel", &DebugPanel::horMoveOverLabel)
        .Field("horMoveStopTimeLabel", &DebugPanel::horMoveStopTimeLabel);
  }

  // Null while no rider is held, so callers must test it.
  PlayerController* Rider() const { return pControl.get(); }

  // The cast to void marks the parameter as deliberately unused and silences the compiler warning;
  // the same holds for the four handlers below.
  void OnMaxSpeedChange(float v) { (void)v; }
  void OnMinSpeedPctChange(float v) { (void)v; }
  void OnHorMoveControlChange(float v) { (void)v; }
  void OnHorMoveOverChange(float v) { (void)v; }
  void OnHorMoveStopTimeChange(float v) { (void)v; }

  void OnCreate() override;
  // Returns true even when there is no openClose to close.
  bool OnBackKey() override {
    if (openClose) openClose->ClosePanel();
    return true;
  }
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;

 private:
  // Not registered in Reflect, unlike the public fields, so these two have to be set by code.
  eng::Ref<BattleManager> btlMgr;
  eng::Ref<PlayerController> pControl;
};

}  // namespace mc
