#pragma once
// Easing curves for tweens, by name. The curves are tweeny's; Evaluate pins both ends exactly
// (0 → 0, 1 → 1) so a finished tween lands on its target whatever the curve.
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

namespace Easing {
// Eased fraction of t in [0, 1]; back and elastic curves overshoot in between.
float Evaluate(Ease e, float t);
// "OutQuad" → Ease::OutQuad (for data files).
std::optional<Ease> FromName(std::string_view name);
}  // namespace Easing

}  // namespace eng
