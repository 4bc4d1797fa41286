#pragma once
// A debug route to the contest screens for screenshots and a look at their layout: once the main
// panel has been up for a moment, it either runs the contest countdown on the home screen, or ends
// a made-up contest as champion (the player first, three named computer riders behind) so that
// the contest result screen opens; for the leaderboard it then presses the completion button. The
// player's record takes the trophies and the bonus as after a real contest, so run it on a
// throw-away --data-dir.
#include <string>

namespace eng {
class World;
}

namespace app {

class ContestScreenRoute {
 public:
  // "countdown", "result" or "leaderboard"; anything else (or empty) does nothing.
  explicit ContestScreenRoute(std::string screen) : screen_(std::move(screen)) {}
  static bool Known(const std::string& screen) {
    return screen == "countdown" || screen == "result" || screen == "leaderboard";
  }

  // Called once per frame after the game's frame.
  void Step(eng::World& world);

 private:
  bool Countdown();
  bool Finish();
  bool Complete();

  std::string screen_;
  int framesOpen_ = 0;
  int step_ = 0;
};

}  // namespace app
