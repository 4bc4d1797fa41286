#pragma once
// A number label that counts to a new value instead of jumping: the shown figure eases from what
// it showed towards the target over `duration` seconds of real time (so it also runs with the
// game paused) and the label swells a little while it counts. A number going down, or a label
// that was never shown, takes its value at once.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"

namespace mc {

class CountUpLabel : public eng::Component {
 public:
  float duration = 0.6f;
  // The label's scale at the start of a count, back to 1 at its end.
  float swell = 1.15f;

  static void Reflect(eng::TypeBuilder<CountUpLabel>& b) {
    b.Field("duration", &CountUpLabel::duration).Field("swell", &CountUpLabel::swell);
  }

  // Counts up to value from the figure shown now.
  void CountTo(std::int64_t value);
  // Shows value at once.
  void Snap(std::int64_t value);
  std::int64_t Shown() const { return shown_; }
  std::int64_t Target() const { return target_; }
  bool Counting() const { return counting_; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Write(std::int64_t value);

  eng::Ref<eng::Text> label_;
  std::int64_t from_ = 0;
  std::int64_t shown_ = 0;
  std::int64_t target_ = 0;
  float elapsed_ = 0;
  bool counting_ = false;
  bool known_ = false;
};

}  // namespace mc
