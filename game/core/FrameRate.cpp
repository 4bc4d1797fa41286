#include "game/core/FrameRate.h"

#include "engine/scene/Application.h"
#include "engine/scene/Format.h"
#include "engine/scene/Time.h"

namespace mc {

void FrameRate::OnUpdate() {
  timeleft -= eng::Time::deltaTime();
  const float dt = eng::Time::deltaTime();
  if (dt > 0.f) accum += eng::Time::timeScale() / dt;
  frames += 1;
  if (timeleft <= 0.f) {
    faram = "framRate: " + eng::Format("{0:F2}", frames > 0 ? accum / frames : 0.f);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
  }
}

void FrameRate::OnOverlayGui() {
  eng::OverlayGui::DrawLabel({0, 0, 200, 200}, faram, {1, 0, 0, 1}, 40);
}

}  // namespace mc
