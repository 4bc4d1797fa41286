#pragma once
// The device the game runs on: window / screen, the finger, system events, vibration, identity
// and storage. SdlPlatform is the desktop window; HeadlessPlatform drives tests and headless runs.
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/FingerState.h"
#include "engine/platform/PlatformEvent.h"

namespace eng {

class Platform {
 public:
  virtual ~Platform() = default;

  // Gathers input for a new frame. timeSeconds is the run's unscaled time since start; the
  // headless finger script is played against it, the desktop ignores it.
  virtual void BeginFrame(double timeSeconds) = 0;
  // Takes the next queued event; false when there are none left this frame.
  virtual bool PollEvent(PlatformEvent& out) = 0;
  virtual const FingerState& Finger() const = 0;
  // Asks the app to end as if the window were closed: a Quit event arrives next frame.
  virtual void RequestQuit() = 0;

  // Window size in window pixels (the finger's coordinate space).
  virtual glm::ivec2 ScreenSize() const = 0;
  // Size of the GL drawable in real pixels (larger than ScreenSize on high-DPI screens).
  virtual glm::ivec2 DrawableSize() const = 0;
  // Shows the finished frame (swaps the GL buffers); nothing to do headless.
  virtual void Present() = 0;

  virtual void StartTextInput() = 0;
  virtual void StopTextInput() = 0;
  virtual bool TextInputActive() const = 0;

  virtual bool HasVibration() const = 0;
  virtual void Vibrate(int milliseconds) = 0;

  virtual const std::string& DeviceId() const = 0;
  virtual const std::string& DeviceName() const = 0;
  // Where saves, settings, logs and analytics go; exists once the platform is built.
  virtual const std::filesystem::path& DataDirectory() const = 0;
};

}  // namespace eng
