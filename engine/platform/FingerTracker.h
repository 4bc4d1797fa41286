#pragma once
// Turns raw press / release / move reports into one FingerState per frame. A press and a release
// that arrive within the same frame (a quick tap at a low frame rate) are spread over two frames,
// so the game always sees the press before the release and never loses a tap.
#include <array>
#include <cstddef>

#include "engine/platform/FingerState.h"

namespace eng {

class FingerTracker {
 public:
  void Press(glm::vec2 position);
  void Release(glm::vec2 position);
  void Move(glm::vec2 position);
  // The second touch of a pinch: kept as it is at the start of each frame, no queue.
  void SecondPress(glm::vec2 position);
  void SecondRelease();
  void SecondMove(glm::vec2 position);
  // Wheel steps, summed until the next frame.
  void Scroll(float steps);
  // Applies at most one press or release to the state; later ones wait for the next frame.
  void BeginFrame();
  const FingerState& State() const { return state_; }
  void Reset();

 private:
  struct Change {
    bool down;
    glm::vec2 position;
  };
  void Push(bool down, glm::vec2 position);

  FingerState state_;
  // Fixed ring: a handful of pending changes is plenty; older ones collapse when it overflows.
  std::array<Change, 16> pending_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool lastQueuedDown_ = false;
  glm::vec2 latestMove_{0};
  bool moved_ = false;
  bool secondDown_ = false;
  bool secondMoved_ = false;
  glm::vec2 secondPosition_{0};
  float wheel_ = 0;
};

}  // namespace eng
