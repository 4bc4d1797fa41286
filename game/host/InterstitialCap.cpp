/*
 * Grants interstitials at least 60 seconds apart; a refused menu request still lifts the menu
 * block for the next one.
 */
#include "game/host/InterstitialCap.h"

namespace mc {

bool InterstitialCap::Allow(int kind, double now) {
  const bool menu = kind == kMenuKind;
  const bool rested = !shownOnce_ || now - lastShownAt_ >= kMinSecondsApart;
  const bool allowed = rested && !(menu && lastMenuShown_);
  if (menu) lastMenuShown_ = allowed;
  if (allowed) {
    shownOnce_ = true;
    lastShownAt_ = now;
  }
  return allowed;
}

}  // namespace mc
