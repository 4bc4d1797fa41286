#include "engine/platform/HeadlessPlatform.h"

#include <system_error>

#include "engine/platform/DeviceIdentity.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(HeadlessPlatformConfig config) : config_(std::move(config)) {
  if (config_.dataDirectory.empty()) config_.dataDirectory = std::filesystem::current_path() / "data";
  std::error_code ec;
  std::filesystem::create_directories(config_.dataDirectory, ec);
  deviceId_ = DeviceIdentity::LoadOrCreate(config_.dataDirectory);
}

void HeadlessPlatform::SetScript(FingerScript script) {
  script_ = std::move(script);
  next_ = 0;
}

void HeadlessPlatform::SetScreenSize(glm::ivec2 size) {
  config_.screenSize = size;
  events_.push_back(PlatformEvent::Of(PlatformEventType::Resized));
}

void HeadlessPlatform::BeginFrame(double timeSeconds) {
  const auto& ev = script_.Events();
  while (next_ < ev.size() && ev[next_].t <= timeSeconds) {
    const auto& e = ev[next_++];
    if (e.hasPosition) scriptPosition_ = e.position;
    if (e.down) {
      finger_.Press(scriptPosition_);
    } else {
      finger_.Release(scriptPosition_);
    }
  }
  finger_.BeginFrame();
}

bool HeadlessPlatform::PollEvent(PlatformEvent& out) {
  if (events_.empty()) return false;
  out = events_.front();
  events_.pop_front();
  return true;
}

void HeadlessPlatform::Vibrate(int milliseconds) {
  if (!config_.hasVibration) return;
  ++vibrations_;
  lastVibrationMs_ = milliseconds;
}

}  // namespace eng
