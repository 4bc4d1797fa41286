/*
 * Animates a number in a text label. CountTo only sets up a count and OnUpdate advances it;
 * immediate changes and finished counts both end in Snap, which settles figure, target and scale
 * together.
 */
#include "game/ui/CountUpLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace mc {

void CountUpLabel::OnCreate() { label_ = GetComponent<eng::Text>(); }

void CountUpLabel::Write(std::int64_t value) {
  shown_ = value;
  if (label_) label_->text = std::to_string(value);
}

void CountUpLabel::Snap(std::int64_t value) {
  counting_ = false;
  known_ = true;
  from_ = target_ = value;
  Write(value);
  transform()->SetLocalScale(eng::Vec3(1.f));
}

void CountUpLabel::CountTo(std::int64_t value) {
  // A duration of zero or less must not start a count, because OnUpdate divides by it.
  if (!known_ || value <= shown_ || duration <= 0) {
    Snap(value);
    return;
  }
  from_ = shown_;
  target_ = value;
  elapsed_ = 0;
  counting_ = true;
}

void CountUpLabel::OnUpdate() {
  if (!counting_) return;
  elapsed_ += world()->time().unscaledDeltaTime;
  const float t = std::clamp(elapsed_ / duration, 0.f, 1.f);
  // Ease out: quick at first, settling on the value.
  const float k = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
  // Counting from 100 to 200, t = 0.5 gives k = 0.875 and shows 188.
  const auto value = from_ + static_cast<std::int64_t>(std::llround(static_cast<double>(target_ - from_) * k));
  if (value != shown_) Write(value);
  const float s = 1.f + (swell - 1.f) * (1.f - t);
  transform()->SetLocalScale(eng::Vec3(s, s, 1.f));
  if (t >= 1.f) Snap(target_);
}

}  // namespace mc
