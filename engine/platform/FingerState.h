#pragma once
// The one finger the game is played with: the first touch, or the left mouse button.
#include <glm/vec2.hpp>

namespace eng {

enum class FingerPhase { None, Down, Held, Up };

struct FingerState {
  bool down = false;       // touching now
  bool pressed = false;    // went down this frame
  bool released = false;   // went up this frame
  glm::vec2 position{0};   // window pixels, origin top-left; the last known position when up

  FingerPhase Phase() const {
    if (pressed) return FingerPhase::Down;
    if (released) return FingerPhase::Up;
    return down ? FingerPhase::Held : FingerPhase::None;
  }
};

}  // namespace eng
