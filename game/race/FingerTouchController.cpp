#include "game/race/FingerTouchController.h"

#include "engine/platform/Input.h"
#include "engine/scene/Time.h"

namespace mc {

void FingerTouchController::OnUpdate() {
  const eng::FingerState& f = eng::Input::finger;
  if (!f.down && !f.pressed && !f.released) {
    _inZoom = false;
    return;
  }
  if (eng::Input::touchCount() >= 2) {
    Pinch(f);
    return;
  }
  if (f.pressed) {
    m_screenPos = f.position;
    lastPos_ = f.position;
    _press = false;
    Click(true, f.position);
    // A tap shorter than a frame went down and up at once: the release must not be lost.
    if (f.released && !f.down) Click(false, f.position);
    return;
  }
  if (f.released) {
    Click(false, f.position);
    _press = false;
    return;
  }
  if (f.position != lastPos_) {
    const eng::Vec2 delta = f.position - lastPos_;
    lastPos_ = f.position;
    OnMove(delta, f.position);
    _press = false;
    return;
  }
  Stationary();
}

// Each step of a pinch zooms by a tenth of the change in the fingers' distance; the first step
// only takes the fingers' positions.
void FingerTouchController::Pinch(const eng::FingerState& f) {
  if (!f.moved && !f.secondMoved) return;
  const eng::Vec2 p = f.position, q = f.secondPosition;
  if (_inZoom) {
    isforward = glm::length(p - q) - glm::length(oposition1 - oposition2);
    oposition1 = p;
    oposition2 = q;
    OnZoom(isforward * 0.1f);
  } else {
    oposition1 = p;
    oposition2 = q;
    _inZoom = true;
  }
}

void FingerTouchController::Stationary() {
  const float now = eng::Time::realtimeSinceStartup();
  if (!_press) {
    _press = true;
    _pressStartTime = now;
  } else if (now - _pressStartTime >= 0.1f) {
    // Zero keeps the condition true: Press repeats every frame while the finger stays still.
    Press();
    _pressStartTime = 0.f;
  }
}

}  // namespace mc
