#pragma once
// A platform with no window: a configured screen size, a finger played from a script or driven by
// the test, and events the test injects. Vibrations are counted so tests can check them.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/platform/FingerScript.h"
#include "engine/platform/FingerScriptPlayer.h"
#include "engine/platform/FingerTracker.h"
#include "engine/platform/Platform.h"

namespace eng {

struct HeadlessPlatformConfig {
  glm::ivec2 screenSize{540, 960};
  std::filesystem::path dataDirectory;  // empty: a "data" folder under the working directory
  std::string deviceName = "Headless";
  bool hasVibration = true;
};

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessPlatformConfig config = {});

  void SetScript(FingerScript script);
  // Direct control for tests; takes effect at the next BeginFrame.
  void InjectPress(glm::vec2 position) { finger_.Press(position); }
  void InjectRelease(glm::vec2 position) { finger_.Release(position); }
  void InjectMove(glm::vec2 position) { finger_.Move(position); }
  void InjectEvent(const PlatformEvent& e) { events_.push_back(e); }
  void SetScreenSize(glm::ivec2 size);

  void BeginFrame(double timeSeconds) override;
  bool PollEvent(PlatformEvent& out) override;
  const FingerState& Finger() const override { return finger_.State(); }
  glm::ivec2 ScreenSize() const override { return config_.screenSize; }
  glm::ivec2 DrawableSize() const override { return config_.screenSize; }
  void Present() override {}
  void RequestQuit() override { events_.push_back(PlatformEvent::Of(PlatformEventType::Quit)); }
  void StartTextInput() override { textInput_ = true; }
  void StopTextInput() override { textInput_ = false; }
  bool TextInputActive() const override { return textInput_; }
  bool HasVibration() const override { return config_.hasVibration; }
  void Vibrate(int milliseconds) override;
  const std::string& DeviceId() const override { return deviceId_; }
  const std::string& DeviceName() const override { return config_.deviceName; }
  const std::filesystem::path& DataDirectory() const override { return config_.dataDirectory; }

  int VibrationCount() const { return vibrations_; }
  int LastVibrationMs() const { return lastVibrationMs_; }
  bool ScriptFinished() const { return script_.Finished(); }

 private:
  HeadlessPlatformConfig config_;
  std::string deviceId_;
  FingerTracker finger_;
  FingerScriptPlayer script_;
  std::deque<PlatformEvent> events_;
  bool textInput_ = false;
  int vibrations_ = 0;
  int lastVibrationMs_ = 0;
};

}  // namespace eng
