/*
 * Averages the frame rate over an interval and draws the last finished average as a red label.
 */
#include "game/core/FrameRate.h"

#include <cstdio>

#include "engine/scene/Application.h"
#include "engine/scene/Time.h"

namespace mc {

void FrameRate::OnUpdate() {
  timeleft -= eng::Time::deltaTime();
  const float dt = eng::Time::deltaTime();
  // A frame of zero length would divide by zero, so it adds nothing, though it still counts in
  // frames. At timeScale 0.5 and dt 0.01 this adds 50.
  if (dt > 0.f) accum += eng::Time::timeScale() / dt;
  frames += 1;
  if (timeleft <= 0.f) {
    // Written into the kept string: no new text every interval.
    char buf[48];
    std::snprintf(buf, sizeof buf, "framRate: %.2f", static_cast<double>(frames > 0 ? accum / frames : 0.f));
    faram.assign(buf);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
  }
}

void FrameRate::OnOverlayGui() {
  eng::OverlayGui::DrawLabel({0, 0, 200, 200}, faram, {1, 0, 0, 1}, 40);
}

}  // namespace mc
