/*
 * Switches the three objects of one step; SetState touches only some of them, so a reused step
 * needs Init first.
 */
#include "game/screens/StepItem.h"

#include "game/ui/Show.h"

namespace mc {

void StepItem::Init() {
  Show(white, true);
  Show(current, false);
  Show(succeed, false);
}

void StepItem::SetState(int state_) {
  switch (state_) {
    case 0:
      Show(white, false);
      Show(current, false);
      break;
    case 1:
      Show(succeed, true);
      break;
    case 2:
      Show(current, true);
      break;
    default:
      break;
  }
}

}  // namespace mc
