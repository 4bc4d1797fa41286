#pragma once
// Shows the measured frame rate in the debug overlay, refreshed every updateInterval seconds.
#include <string>

#include "engine/scene/Component.h"

namespace mc {

class FrameRate : public eng::Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0;
  float frames = 0;
  float timeleft = 0;
  std::string faram;

  void OnFirstFrame() override { timeleft = updateInterval; }
  void OnUpdate() override;
  void OnOverlayGui() override;
};

}  // namespace mc
