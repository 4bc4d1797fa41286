#pragma once
// The autoplay player's hand between races: it taps through the screens as a player who never
// watches a video does. The result screen's plain payout once it shows (a loss: its restart), no
// thanks to a skin offer or a revive, the plain offline bonus, the close button of a full-screen
// ad once it has one; on the home state every upgrade that money buys; the contest when it is
// offered, through its races and its leaderboard, and then back to normal play from the mode bar. A tap is the finger's, as a player's: down on one
// frame and up on the next in the middle of the button, once the button has stood on screen for
// a moment (a panel still opening moves it). While a screen waits for a tap the finger stays up;
// otherwise the riding is someone else's (Next answers nothing).
#include <optional>

#include "engine/platform/FingerState.h"
#include "engine/scene/Mathf.h"

namespace eng {
class Button;
class World;
}  // namespace eng

namespace mc {

class HomePanel;

class ScreenAutoplay {
 public:
  // How long what it is about to tap must have stood on screen, and the pause after a tap.
  static constexpr float SettleSeconds = 0.3f;
  static constexpr float AfterTapSeconds = 0.3f;
  // The same button twice in a row only this long apart.
  static constexpr float RetapSeconds = 1.f;

  // The finger of this frame when the screens need it; nothing when the rider may play. `last`
  // is the finger of the last frame, whoever played it (a rider's hold is lifted first).
  std::optional<eng::FingerState> Next(eng::World& world, const eng::FingerState& last);

 private:
  // What to tap now, in window pixels, and an identity that tells one target from another.
  struct Target {
    const void* what = nullptr;
    eng::Vec2 at{0.f};
  };
  // Something a player would tap now, if anything; `waiting` is set when a screen is up that will
  // want a tap soon (its button not yet shown), so the rider must not play.
  std::optional<Target> Choose(eng::World& world, bool& waiting);
  std::optional<Target> OnHomePanel(eng::World& world, HomePanel& home, bool& waiting);
  // The middle of a button a tap would reach now: shown, interactable and on top there.
  static std::optional<Target> ButtonTarget(eng::World& world, const eng::Button* button);

  enum class Phase { Idle, Press, Release, Pause };
  Phase phase_ = Phase::Idle;
  Target pending_;
  float pendingFor_ = 0.f;  // seconds the pending target has stood
  float pauseLeft_ = 0.f;
  const void* lastTapped_ = nullptr;
  float sinceTap_ = 0.f;
  bool contestTaken_ = false;     // the offer was taken: ride its races
  bool leaderboardSeen_ = false;  // the contest is over: back to normal play
};

}  // namespace mc
