#pragma once
// The autoplay player: the whole game played without a hand on it. Between races the screens'
// hand taps through them as a player who never watches a video does (ScreenAutoplay); in a race
// the autoplay rider holds and releases the finger (ContestAutoplay, which also waits out a
// contest's opening). The window and headless runs (--autoplay) and the end-to-end tests play
// with it.
#include "engine/platform/FingerState.h"
#include "game/contest/ContestAutoplay.h"
#include "game/screens/ScreenAutoplay.h"

namespace eng {
class World;
}

namespace app {

class AutoplayPlayer {
 public:
  eng::FingerState Next(eng::World& world);

 private:
  mc::ScreenAutoplay screens_;
  mc::ContestAutoplay rider_;
  eng::FingerState last_;
  bool screensHadIt_ = false;
};

}  // namespace app
