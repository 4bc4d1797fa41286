#pragma once
// A timeline of finger presses and releases for headless runs:
//   {"events":[{"t":0.5,"down":true,"x":270,"y":700},{"t":3.0,"down":false}]}
// t is seconds since the run started; x / y are window pixels and may be left out on a release
// (the finger lifts where it is). Events must be in time order. Besides presses and releases:
// an event without "down" moves the finger to its x / y; "finger":2 makes an event the second
// touch's (a pinch); {"t":1,"wheel":1} turns the mouse wheel by that many steps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

struct FingerScriptEvent {
  double t = 0;
  bool down = false;  // a press, else a release (unless a move or a wheel turn)
  bool hasPosition = false;
  glm::vec2 position{0};
  bool move = false;
  bool second = false;  // the second touch's
  bool isWheel = false;
  float wheel = 0;
};

class FingerScript {
 public:
  // Returns nothing and fills error (naming the event and the field) when the text is malformed.
  static std::optional<FingerScript> Parse(std::string_view json, std::string& error);
  static std::optional<FingerScript> LoadFile(const std::string& path, std::string& error);

  const std::vector<FingerScriptEvent>& Events() const { return events_; }
  void Add(const FingerScriptEvent& e) { events_.push_back(e); }

 private:
  std::vector<FingerScriptEvent> events_;
};

}  // namespace eng
