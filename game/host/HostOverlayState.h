#pragma once
// What the desktop host is showing in place of the phone's ad views: flags and texts that the
// renderer or the debug overlay can draw.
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
};

}  // namespace mc
