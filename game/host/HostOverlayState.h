#pragma once
// What the desktop host is showing in place of the phone's ad views: flags, countdowns and texts
// that its overlay drawing reads.
#include <string>

namespace mc {

struct HostOverlayState {
  bool videoPlaying = false;
  std::string videoPlacement;
  bool bannerVisible = false;
  // "BOTTOM" for the positioned banner, "default" or "native" for the other two kinds.
  std::string bannerKind;
  // 0 when none is showing, else the kind asked for (1 or 2).
  int interstitialKind = 0;
  bool floatIconVisible = false;

  // Seconds the rewarded video still plays, counted down on screen.
  float videoSecondsLeft = 0;
  // Seconds until the interstitial's close button shows; it can be closed once this is 0.
  float interstitialSecondsLeft = 0;
  // A line on screen after a video that gave no reward ("" when none), and how long it stays.
  std::string notice;
  float noticeSecondsLeft = 0;
};

}  // namespace mc
