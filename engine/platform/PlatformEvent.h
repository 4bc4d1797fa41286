#pragma once
// Events the platform queues for the frame loop to poll. Finger input is not an event: it is a
// state (FingerState) read once per frame, as the game reads a single touch.
#include <array>
#include <cstddef>
#include <string_view>

namespace eng {

enum class PlatformEventType {
  Quit,         // window closed or the OS asked the app to end
  FocusLost,    // the app went to the background / lost keyboard focus
  FocusGained,
  Back,         // the phone's back key (Escape on desktop)
  TextInput,    // UTF-8 text typed while text input is on
  Backspace,    // editing keys, delivered only while text input is on
  Submit,       // Return / Enter while text input is on
  Resized,      // the window's size changed; read Platform::ScreenSize
};

struct PlatformEvent {
  PlatformEventType type = PlatformEventType::Quit;
  // UTF-8, zero-terminated; filled for TextInput only. Fixed size so queuing never allocates.
  std::array<char, 32> text{};

  std::string_view Text() const { return std::string_view(text.data()); }
  static PlatformEvent Of(PlatformEventType t) {
    PlatformEvent e;
    e.type = t;
    return e;
  }
  // Text longer than the buffer is cut at a UTF-8 character boundary.
  static PlatformEvent TextOf(std::string_view utf8);
};

}  // namespace eng
