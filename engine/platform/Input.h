#pragma once
// The finger and keys as scripts read them during a frame. The application copies the
// platform's state in before each frame; tests set it directly.
#include <glm/vec2.hpp>

#include "engine/platform/FingerState.h"

namespace eng {

class Input {
 public:
  // Button 0 is the finger (the left mouse button on desktop).
  static bool GetMouseButton(int button) { return button == 0 && finger.down; }
  static bool GetMouseButtonDown(int button) { return button == 0 && finger.pressed; }
  static bool GetMouseButtonUp(int button) { return button == 0 && finger.released; }
  // Window pixels, origin top-left.
  static glm::vec2 mousePosition() { return finger.position; }
  static int touchCount() { return (finger.down ? 1 : 0) + (finger.secondDown ? 1 : 0); }
  // Wheel steps this frame ("Mouse ScrollWheel"): positive away from the user.
  static float mouseScrollDelta() { return finger.wheel; }
  // The back key (Escape on desktop) went down this frame.
  static bool BackPressed() { return backPressed; }

  static void SetFrame(const FingerState& f, bool back) {
    finger = f;
    backPressed = back;
  }
  static void Reset() { SetFrame(FingerState{}, false); }
  // Takes this frame's touches away from everything that reads them later in the frame (what the
  // platform draws over the game took them), keeping where the finger is.
  static void Withhold() {
    FingerState none;
    none.position = finger.position;
    none.secondPosition = finger.secondPosition;
    finger = none;
  }

  static inline FingerState finger{};
  static inline bool backPressed = false;
};

}  // namespace eng
