#include "engine/platform/FingerScriptPlayer.h"

namespace eng {

void FingerScriptPlayer::Advance(double timeSeconds, FingerTracker& finger) {
  const auto& ev = script_.Events();
  while (next_ < ev.size() && ev[next_].t <= timeSeconds) {
    const auto& e = ev[next_++];
    if (e.hasPosition) position_ = e.position;
    if (e.down) {
      finger.Press(position_);
    } else {
      finger.Release(position_);
    }
  }
}

}  // namespace eng
