#pragma once
// The autoplay rider on a contest stage. A press during the opening camera does not start the
// countdown, and a finger kept down from then on never presses again; so the finger stays up
// until the stage is ready, then the autoplay rider presses, holds through the countdown and
// rides. On other stages it is the autoplay rider unchanged.
#include "engine/platform/FingerState.h"
#include "game/race/AutoplayFinger.h"

namespace eng {
class World;
}

namespace mc {

class ContestAutoplay {
 public:
  eng::FingerState Next(const eng::World& world);

 private:
  AutoplayFinger finger_;
  bool down_ = false;
};

}  // namespace mc
