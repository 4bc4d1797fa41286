/*
 * Runs the game in an SDL2 window with an OpenGL ES 3.0 context and turns SDL's events into the
 * engine's input. Create sets up the window, context, haptics and data folder, and hands back a
 * ready object or an error text. After that BeginFrame starts each frame: it empties the event
 * list, passes SDL's waiting events through Handle, and then lets the finger tracker publish its
 * state. Handle sends touches and mouse input to finger_ and system or key events to events_,
 * which PollEvent reads out. Events left unpolled are dropped at the next BeginFrame.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// In a browser the vibration is navigator.vibrate: phones' browsers have it, most desktop ones
// do not. SDL has no haptic device there.
EM_JS(int, eng_browser_can_vibrate, (), { return typeof navigator !== "undefined" && !!navigator.vibrate; });
// Call this only after eng_browser_can_vibrate has returned nonzero: where navigator.vibrate does
// not exist, the call would throw in the page.
EM_JS(void, eng_browser_vibrate, (int ms), { navigator.vibrate(ms); });
#endif

#include "engine/platform/DeviceIdentity.h"
#include "engine/scene/Log.h"

namespace eng {

namespace {

// Builds a readable name from whatever SDL can report, for example "Linux 1920x1080 (x11)". The
// display size and the driver are each left out when SDL cannot give them.
std::string DescribeDevice() {
  std::string name = SDL_GetPlatform();
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
    name += " " + std::to_string(mode.w) + "x" + std::to_string(mode.h);
  }
  if (const char* driver = SDL_GetCurrentVideoDriver()) name += std::string(" (") + driver + ")";
  return name;
}

}  // namespace

std::filesystem::path SdlPlatform::UserDataDirectory(const std::string& organization,
                                                     const std::string& application) {
  // SDL allocates the returned string, so it is copied into a path and then given back with
  // SDL_free.
  if (char* p = SDL_GetPrefPath(organization.c_str(), application.c_str())) {
    std::filesystem::path dir(p);
    SDL_free(p);
    return dir;
  }
  Log::Warning(std::string("No per-user data folder (") + SDL_GetError() + "); using ./data");
  return std::filesystem::current_path() / "data";
}

// Once p exists, an early return destroys it, and the destructor frees whatever had been opened by
// then. The error text is read before that happens, because the clean-up calls into SDL again and
// could replace SDL's last error.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  // Phones run GLES 3.0; asking the desktop for the same profile keeps one set of shaders.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  // The GL attributes describe the framebuffer and context to come, so they have to be set before
  // SDL_CreateWindow; changing them afterwards does not alter an existing window.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Touches must not also arrive as mouse clicks (and the reverse), or one tap is two.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

  // With high DPI allowed, the drawable can have more pixels than the window has units, which is
  // why ScreenSize and DrawableSize ask SDL different questions.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const bool msaa = config.msaaSamples > 1;
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa ? config.msaaSamples : 0);
  p->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.windowSize.x, config.windowSize.y, flags);
  if (!p->window_ && msaa) {
    // No multisampled visual on this display: a plain one still plays.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    p->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.windowSize.x, config.windowSize.y, flags);
  }
  if (!p->window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  p->glContext_ = SDL_GL_CreateContext(p->window_);
  if (!p->glContext_) {
    error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(p->window_, p->glContext_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);

  // Vibration is optional: a failure here leaves haptic_ null and Create still succeeds. A device
  // that opens but cannot rumble is closed again, so a non-null haptic_ is one that Vibrate can
  // play on.
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
    p->haptic_ = SDL_HapticOpen(0);
    if (p->haptic_ && SDL_HapticRumbleInit(p->haptic_) != 0) {
      SDL_HapticClose(p->haptic_);
      p->haptic_ = nullptr;
    }
  }

  p->dataDirectory_ = config.dataDirectory.empty() ? UserDataDirectory(config.organization, config.application) : config.dataDirectory;
  std::error_code ec;
  // The folder is made before the device id is loaded from it or created in it. Passing ec selects
  // the overload that reports failure through the code instead of throwing.
  std::filesystem::create_directories(p->dataDirectory_, ec);
  p->deviceId_ = DeviceIdentity::LoadOrCreate(p->dataDirectory_);
  p->deviceName_ = DescribeDevice();
  p->events_.reserve(64);
  SDL_StopTextInput();  // SDL starts with text input on; the game turns it on for input fields
  return p;
}

// Frees things in reverse order of creation: the context goes before the window it was made for,
// and the devices before the SDL subsystems. Each pointer is checked because Create can give up
// halfway.
SdlPlatform::~SdlPlatform() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_HAPTIC);
  // The last SDL user also releases what SDL keeps process-wide (its D-Bus connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlPlatform::Queue(const PlatformEvent& e) { events_.push_back(e); }

// Queues an event only when the focus really changes. focused_ starts as true, so a focus-gained
// report while the window first opens queues nothing.
void SdlPlatform::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  Queue(PlatformEvent::Of(focused ? PlatformEventType::FocusGained : PlatformEventType::FocusLost));
}

// Goes through SDL's own queue rather than events_, because BeginFrame clears events_ before
// anyone could poll the request. The next BeginFrame picks it up and Handle treats it like a
// closed window.
void SdlPlatform::RequestQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void SdlPlatform::Handle(const SDL_Event& e) {
  // An event the hook consumes goes no further, whatever its type: it reaches neither events_ nor
  // finger_.
  if (rawHook_ && rawHook_(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      Queue(PlatformEvent::Of(PlatformEventType::Quit));
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetFocus(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetFocus(true);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Queue(PlatformEvent::Of(PlatformEventType::Resized));
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is ignored, so a held key counts as one press.
      if (e.key.repeat) break;
      // Tested before the text-input keys, so Back is reported whether or not text is being typed.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        Queue(PlatformEvent::Of(PlatformEventType::Back));
      } else if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE) {
        Queue(PlatformEvent::Of(PlatformEventType::Backspace));
      } else if (textInput_ && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
        Queue(PlatformEvent::Of(PlatformEventType::Submit));
      }
      break;
    case SDL_TEXTINPUT:
      // TextOf keeps at most 31 bytes, since the 32-byte buffer also holds the terminating zero.
      if (textInput_) Queue(PlatformEvent::TextOf(e.text.text));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        finger_.Press({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        finger_.Release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        finger_.Move({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float steps = static_cast<float>(e.wheel.y);
      // SDL reports a flipped wheel with its sign reversed; negating it gives one meaning to the
      // sign, so a flipped y of 1 becomes -1 step.
      finger_.Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch coordinates are 0..1 of the window; the first finger down is the one we follow,
      // the next one is the second touch of a pinch; any more are ignored.
      const glm::vec2 size = ScreenSize();
      // Scales to window pixels, the space mouse events already use: on a 540x960 window, a touch
      // at (0.5, 0.25) becomes (270, 240).
      const glm::vec2 pos{e.tfinger.x * size.x, e.tfinger.y * size.y};
      const long long id = static_cast<long long>(e.tfinger.fingerId);
      // The order of these tests fixes each touch's role until it lifts. If A goes down, then B,
      // and A lifts, B stays the second touch; the next new touch, C, becomes the first finger.
      if (e.type == SDL_FINGERDOWN && fingerId_ < 0) {
        fingerId_ = id;
        finger_.Press(pos);
      } else if (id == fingerId_) {
        if (e.type == SDL_FINGERUP) {
          fingerId_ = -1;
          finger_.Release(pos);
        } else {
          finger_.Move(pos);
        }
      } else if (e.type == SDL_FINGERDOWN && secondFingerId_ < 0) {
        secondFingerId_ = id;
        finger_.SecondPress(pos);
      } else if (id == secondFingerId_) {
        if (e.type == SDL_FINGERUP) {
          secondFingerId_ = -1;
          finger_.SecondRelease();
        } else {
          finger_.SecondMove(pos);
        }
      }
      break;
    }
    default:
      break;
  }
}

// The tracker advances after SDL's queue is drained, so a touch received in this call can already
// show in this frame's state.
void SdlPlatform::BeginFrame(double) {
  events_.clear();
  nextEvent_ = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  finger_.BeginFrame();
}

// Moves an index forward instead of erasing, so reading an event shifts nothing and the vector
// keeps its storage for the next frame.
bool SdlPlatform::PollEvent(PlatformEvent& out) {
  if (nextEvent_ >= events_.size()) return false;
  out = events_[nextEvent_++];
  return true;
}

glm::ivec2 SdlPlatform::ScreenSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlPlatform::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void SdlPlatform::Present() { SDL_GL_SwapWindow(window_); }

// textInput_ is kept besides SDL's own switch because Backspace and Return arrive as ordinary key
// events even when SDL's text input is off; Handle uses the flag to filter them.
void SdlPlatform::StartTextInput() {
  textInput_ = true;
  SDL_StartTextInput();
}

void SdlPlatform::StopTextInput() {
  textInput_ = false;
  SDL_StopTextInput();
}

bool SdlPlatform::HasVibration() const {
#ifdef __EMSCRIPTEN__
  return eng_browser_can_vibrate() != 0;
#else
  return haptic_ != nullptr;
#endif
}

void SdlPlatform::Vibrate(int milliseconds) {
  // Also protects the cast below: -1 as a Uint32 would ask for 4294967295 ms, nearly 50 days.
  if (milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
  if (HasVibration()) eng_browser_vibrate(milliseconds);
#else
  if (haptic_) SDL_HapticRumblePlay(haptic_, 0.75f, static_cast<Uint32>(milliseconds));
#endif
}

}  // namespace eng
