/*
 * Passes the autoplay finger through, except while a contest stage is still reading, when it
 * replaces finger_ with a fresh one each frame.
 */
#include "game/contest/ContestAutoplay.h"

#include "game/race/RaceHooks.h"

namespace mc {

eng::FingerState ContestAutoplay::Next(const eng::World& world) {
  eng::FingerState f;
  if (RaceHooks::CurStageType() == StageType::Contest && RaceHooks::ContestReading()) {
    f.position = finger_.touchPoint;
    // Reports a release when the previous frame's finger was down.
    f.released = down_;
    finger_ = AutoplayFinger{};
  } else {
    f = finger_.Next(world);
  }
  down_ = f.down;
  return f;
}

}  // namespace mc
