#pragma once
// The left mouse button as input, for whoever subscribes to it directly (editor-style tools).
#include "engine/scene/Mathf.h"
#include "game/race/TouchInputController.h"

namespace mc {

class MouseTouchController : public TouchInputController {
 public:
  eng::Vec3 _newPos{0.f}, _screenPos{0.f}, _moveDir{0.f};
  bool _isPress = false;
  float clickDownTime = 0.f;
  eng::Vec3 clickDownPos{0.f};

  void OnUpdate() override;
};

}  // namespace mc
