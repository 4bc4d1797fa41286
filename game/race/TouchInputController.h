#pragma once
// What every input component raises: drags, zooms, presses and releases, and holding still.
// The game manager's input (a FingerTouchController on its object) is reached as one of these.
#include "engine/scene/Event.h"
#include "engine/scene/Mathf.h"
#include "game/core/PlayerInputController.h"

namespace mc {

class TouchInputController : public PlayerInputController {
 public:
  eng::Event<eng::Vec2, bool, eng::Vec2> MoveEvent;       // (delta, isUI, point)
  eng::Event<float> ZoomEvent;
  eng::Event<bool, eng::Vec2, bool> ClickDownOrUpEvent;  // (press, point, isUI)
  eng::Event<> PressEvent;                               // held still

  virtual void OnMove(eng::Vec2 dir_, eng::Vec2 point_) { MoveEvent.Raise(dir_, IsClickUi(), point_); }
  virtual void OnZoom(float forward_) { ZoomEvent.Raise(forward_); }
  virtual void Click(bool _press, eng::Vec2 pos_) { ClickDownOrUpEvent.Raise(_press, pos_, IsClickUi()); }
  virtual void Press() {
    if (!IsClickUi()) PressEvent.Raise();
  }
  // Whether the finger (the mouse pointer on desktop) is over a UI element.
  bool IsClickUi() const;
};

}  // namespace mc
