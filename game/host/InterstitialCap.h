#pragma once
// How often the host lets an interstitial through where the game leaves it open: at most one a
// minute, and never for two menu openings in a row (the menu interstitial, kind 2, is asked for
// every time a menu opens; a player flicking through menus would meet one at every tap).
namespace mc {

class InterstitialCap {
 public:
  static constexpr double kMinSecondsApart = 60.0;
  static constexpr int kMenuKind = 2;

  // Whether an interstitial of `kind` asked for at `now` (seconds of real time) may show; one
  // that may is counted as shown.
  bool Allow(int kind, double now);

 private:
  bool shownOnce_ = false;
  double lastShownAt_ = 0;
  bool lastMenuShown_ = false;  // the previous menu opening showed one
};

}  // namespace mc
