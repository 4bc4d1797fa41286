#pragma once
// The desktop platform: an SDL2 window with an OpenGL ES 3.0 context, touch and the left mouse
// button as the one finger, Escape as the back key, SDL haptics for vibration. Built for the web,
// the window is the page's canvas (WebGL 2 is OpenGL ES 3) and vibration is the browser's.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FingerTracker.h"
#include "engine/platform/Platform.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_Haptic;

namespace eng {

struct SdlPlatformConfig {
  std::string title = "Game";
  glm::ivec2 windowSize{540, 960};  // portrait by default
  bool resizable = true;
  bool hidden = false;  // for screenshot runs that need a context but no visible window
  bool vsync = true;
  // Multisampled window: smooth edges, but dear on software GL, where the renderer's own edge
  // smoothing does the job; 0 or 1 is none, and a display without it falls back to none.
  int msaaSamples = 0;
  std::string organization = "studio";  // names for the default data directory (UserDataDirectory)
  std::string application = "game";
  std::filesystem::path dataDirectory;  // empty: SDL's per-user preference folder
};

class SdlPlatform final : public Platform {
 public:
  // Opens the window and makes its GL context current. Returns nothing (with the reason in error)
  // when there is no display or no GLES 3 context to be had.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformConfig& config, std::string& error);
  // SDL's per-user preference folder for these names (created if missing): on Linux
  // $XDG_DATA_HOME/<organization>/<application>/, with no organization level when it is empty.
  // Without a home folder, ./data.
  static std::filesystem::path UserDataDirectory(const std::string& organization, const std::string& application);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Every raw SDL event is offered here first (the debug overlay uses it); returning true means
  // the hook consumed it and the game does not see it.
  using RawEventHook = std::function<bool(const SDL_Event&)>;
  void SetRawEventHook(RawEventHook hook) { rawHook_ = std::move(hook); }

  SDL_Window* Window() const { return window_; }
  void* GlContext() const { return glContext_; }

  void BeginFrame(double timeSeconds) override;
  bool PollEvent(PlatformEvent& out) override;
  const FingerState& Finger() const override { return finger_.State(); }
  glm::ivec2 ScreenSize() const override;
  glm::ivec2 DrawableSize() const override;
  void Present() override;
  void RequestQuit() override;
  void StartTextInput() override;
  void StopTextInput() override;
  bool TextInputActive() const override { return textInput_; }
  bool HasVibration() const override;
  void Vibrate(int milliseconds) override;
  const std::string& DeviceId() const override { return deviceId_; }
  const std::string& DeviceName() const override { return deviceName_; }
  const std::filesystem::path& DataDirectory() const override { return dataDirectory_; }

 private:
  SdlPlatform() = default;
  void Handle(const SDL_Event& e);
  void Queue(const PlatformEvent& e);
  void SetFocus(bool focused);

  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  _SDL_Haptic* haptic_ = nullptr;
  FingerTracker finger_;
  long long fingerId_ = -1;        // the touch that is the finger, -1 when none
  long long secondFingerId_ = -1;  // the second touch of a pinch, -1 when none
  std::vector<PlatformEvent> events_;  // reused every frame
  std::size_t nextEvent_ = 0;
  bool textInput_ = false;
  bool focused_ = true;  // focus events are sent on changes only: phones report both app and window
  RawEventHook rawHook_;
  std::string deviceId_;
  std::string deviceName_;
  std::filesystem::path dataDirectory_;
};

}  // namespace eng
