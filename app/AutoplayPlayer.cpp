#include "app/AutoplayPlayer.h"

namespace app {

eng::FingerState AutoplayPlayer::Next(eng::World& world) {
  if (std::optional<eng::FingerState> f = screens_.Next(world, last_)) {
    screensHadIt_ = true;
    last_ = *f;
    return last_;
  }
  // The rider takes the finger back up, as it left it: its next hold is a fresh press.
  if (screensHadIt_) rider_ = mc::ContestAutoplay{};
  screensHadIt_ = false;
  last_ = rider_.Next(world);
  return last_;
}

}  // namespace app
