#pragma once
// Plays a finger script into a finger tracker as time passes: the headless platform's finger,
// and the window build's when a run is scripted (screenshots of a race, benchmarks).
#include <cstddef>

#include "engine/platform/FingerScript.h"
#include "engine/platform/FingerTracker.h"

namespace eng {

class FingerScriptPlayer {
 public:
  FingerScriptPlayer() = default;
  explicit FingerScriptPlayer(FingerScript script) : script_(std::move(script)) {}

  // Feeds every event due by `timeSeconds` (since the run started) to `finger`.
  void Advance(double timeSeconds, FingerTracker& finger);
  bool Finished() const { return next_ >= script_.Events().size(); }

 private:
  FingerScript script_;
  std::size_t next_ = 0;
  glm::vec2 position_{0};  // where the finger is, for releases without x / y
  glm::vec2 secondPosition_{0};
};

}  // namespace eng
