#pragma once
// The band along the top of the screen that the bars hold (money, level, settings, the step
// progress and the race HUD's level bar). Labels that float over the 3D scene stay below it, so a
// customer far up the road never covers the money counter.
#include <algorithm>

namespace mc {

struct TopBars {
  // In canvas units of the 1080-wide layout, measured from the top edge: the home screen's step
  // row ends 300 below it, the race HUD's level bar a little higher.
  static constexpr float kHeight = 310.f;

  // The highest y (canvas units, bottom-left origin) for a label's anchor whose top reaches
  // `above` units over it, on a canvas `canvasHeight` units tall.
  static float MaxY(float canvasHeight, float above) { return canvasHeight - kHeight - above; }
  static float ClampY(float y, float canvasHeight, float above) { return std::min(y, MaxY(canvasHeight, above)); }
};

}  // namespace mc
