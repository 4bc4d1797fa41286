#pragma once
// The finger the game is played with (the first touch, or the left mouse button), with what a
// pinch or a zoom needs besides: a second touch and the mouse wheel.
#include <glm/vec2.hpp>

namespace eng {

enum class FingerPhase { None, Down, Held, Up };

struct FingerState {
  bool down = false;       // touching now
  bool pressed = false;    // went down this frame
  bool released = false;   // went up this frame
  glm::vec2 position{0};   // window pixels, origin top-left; the last known position when up
  bool moved = false;      // position changed by a move this frame
  // A second touch, down with the first one during a pinch.
  bool secondDown = false;
  bool secondMoved = false;
  glm::vec2 secondPosition{0};
  // Mouse wheel steps this frame: positive away from the user, negative towards.
  float wheel = 0;

  FingerPhase Phase() const {
    if (pressed) return FingerPhase::Down;
    if (released) return FingerPhase::Up;
    return down ? FingerPhase::Held : FingerPhase::None;
  }
};

}  // namespace eng
