/*
 * Feeds each due script event to the tracker once, in list order, remembering where each touch
 * last was.
 */
#include "engine/platform/FingerScriptPlayer.h"

namespace eng {

void FingerScriptPlayer::Advance(double timeSeconds, FingerTracker& finger) {
  const auto& ev = script_.Events();
  while (next_ < ev.size() && ev[next_].t <= timeSeconds) {
    const auto& e = ev[next_++];
    if (e.isWheel) {
      finger.Scroll(e.wheel);
      continue;
    }
    glm::vec2& at = e.second ? secondPosition_ : position_;
    // A press at 270, 700 and then a release without x / y lifts at 270, 700.
    if (e.hasPosition) at = e.position;
    if (e.move) {
      e.second ? finger.SecondMove(at) : finger.Move(at);
    } else if (e.down) {
      e.second ? finger.SecondPress(at) : finger.Press(at);
    } else {
      e.second ? finger.SecondRelease() : finger.Release(at);
    }
  }
}

}  // namespace eng
