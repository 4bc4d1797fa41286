/*
 * Runs the platform without a window. Script events and the Inject calls feed one shared finger
 * tracker, which BeginFrame steps once per frame, while system events wait in a deque until
 * polled.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <system_error>

#include "engine/platform/DeviceIdentity.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(HeadlessPlatformConfig config) : config_(std::move(config)) {
  if (config_.dataDirectory.empty()) config_.dataDirectory = std::filesystem::current_path() / "data";
  std::error_code ec;
  // The error code overload reports failure through ec instead of throwing; the folder comes
  // before the device id, which is loaded from it.
  std::filesystem::create_directories(config_.dataDirectory, ec);
  deviceId_ = DeviceIdentity::LoadOrCreate(config_.dataDirectory);
}

void HeadlessPlatform::SetScript(FingerScript script) { script_ = FingerScriptPlayer(std::move(script)); }

void HeadlessPlatform::SetScreenSize(glm::ivec2 size) {
  config_.screenSize = size;
  events_.push_back(PlatformEvent::Of(PlatformEventType::Resized));
}

void HeadlessPlatform::BeginFrame(double timeSeconds) {
  // Script events go in before the tracker steps, so one due now can show this frame.
  script_.Advance(timeSeconds, finger_);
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
