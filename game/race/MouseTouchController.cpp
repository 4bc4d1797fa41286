/*
 * Polls the left button and the wheel once per update and turns them into Click, Press, OnMove and
 * OnZoom calls, with _isPress carrying a drag from one update to the next.
 */
#include "game/race/MouseTouchController.h"

#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "game/core/Global.h"

namespace mc {

void MouseTouchController::OnUpdate() {
  const eng::Vec2 p2 = eng::Input::mousePosition();
  const eng::Vec3 pointer(p2.x, p2.y, 0.f);
  if (eng::Input::GetMouseButtonDown(0) && !_isPress) {
    _isPress = true;
    _screenPos = clickDownPos = pointer;
    clickDownTime = eng::Time::realtimeSinceStartup();
    Click(true, p2);
    return;
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    clickDownTime = 0.f;
    _isPress = false;
    clickDownPos = Global::InvaildV3;
    // The release reports _screenPos, the last position stored by a press or a drag, not this
    // update's pointer.
    Click(false, eng::Vec2(_screenPos.x, _screenPos.y));
  }
  if (_isPress) {
    // Measured from the press point, not the last position: a pointer within 0.01 of it after more
    // than 0.1 s counts as a hold, which repeats Press every update and skips the wheel.
    if (glm::length(pointer - clickDownPos) < 0.01f && eng::Time::realtimeSinceStartup() - clickDownTime > 0.1f) {
      Press();
      return;
    }
    _moveDir = pointer - _screenPos;
    OnMove(eng::Vec2(_moveDir.x, _moveDir.y), p2);
    _screenPos = pointer;
  }
  const float wheel = eng::Input::mouseScrollDelta();
  if (wheel != 0.f) OnZoom(wheel > 0.f ? 12.f : -12.f);
}

}  // namespace mc
