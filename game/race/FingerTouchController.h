#pragma once
// The game's input: the one finger (the left mouse button on desktop) read from eng::Input each
// frame, turned into press / drag / release and, when the finger stays still, repeated Press;
// two touches moving apart or together zoom.
#include "engine/platform/FingerState.h"
#include "game/race/TouchInputController.h"

namespace mc {

class FingerTouchController : public TouchInputController {
 public:
  float isforward = 0.f;
  eng::Vec2 oposition1{0.f}, oposition2{0.f};
  eng::Vec2 m_screenPos{0.f};
  bool _inZoom = false;
  bool _press = false;
  float _pressStartTime = 0.f;

  void OnUpdate() override;

 private:
  void Stationary();
  void Pinch(const eng::FingerState& f);
  eng::Vec2 lastPos_{0.f};
};

}  // namespace mc
