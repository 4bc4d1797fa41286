/*
 * Turns a plain time fraction into an eased one and looks curves up by their text name. Evaluate
 * settles both ends itself, then a switch hands the values in between to the matching tweeny curve
 * through Run. FromName searches a constant table that is separate from that switch, so a new Ease
 * value needs both a row in the table and a case in the switch. Nothing here keeps state between
 * calls.
 */
#include "engine/anim/Ease.h"

#include <tweeny/easing.h>

#include <cstdint>  // tweeny's headers use the fixed-width types without including this

namespace eng::Easing {
namespace {

// A template because each tweeny curve is an object of its own type. Running it from 0 to 1 makes
// the result a fraction: quadraticIn at t = 0.5 gives 0.25.
template <class Curve>
float Run(const Curve& c, float t) {
  return c.run(t, 0.f, 1.f);
}

struct NamedEase {
  const char* name;
  Ease ease;
};
constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

float Evaluate(Ease e, float t) {
  // Inputs outside the range are pinned too: -0.2 gives 0 and 1.3 gives 1, so a late frame cannot
  // run a curve past its end.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  using E = tweeny::easing;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return Run(E::quadraticIn, t);
    case Ease::OutQuad:
      return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
      return Run(E::quadraticInOut, t);
    case Ease::InCubic:
      return Run(E::cubicIn, t);
    case Ease::OutCubic:
      return Run(E::cubicOut, t);
    case Ease::InOutCubic:
      return Run(E::cubicInOut, t);
    case Ease::InQuart:
      return Run(E::quarticIn, t);
    case Ease::OutQuart:
      return Run(E::quarticOut, t);
    case Ease::InOutQuart:
      return Run(E::quarticInOut, t);
    case Ease::InSine:
      return Run(E::sinusoidalIn, t);
    case Ease::OutSine:
      return Run(E::sinusoidalOut, t);
    case Ease::InOutSine:
      return Run(E::sinusoidalInOut, t);
    case Ease::InExpo:
      return Run(E::exponentialIn, t);
    case Ease::OutExpo:
      return Run(E::exponentialOut, t);
    case Ease::InOutExpo:
      return Run(E::exponentialInOut, t);
    case Ease::InCirc:
      return Run(E::circularIn, t);
    case Ease::OutCirc:
      return Run(E::circularOut, t);
    case Ease::InOutCirc:
      return Run(E::circularInOut, t);
    case Ease::InBack:
      return Run(E::backIn, t);
    case Ease::OutBack:
      return Run(E::backOut, t);
    case Ease::InOutBack:
      return Run(E::backInOut, t);
    case Ease::InElastic:
      return Run(E::elasticIn, t);
    case Ease::OutElastic:
      return Run(E::elasticOut, t);
    case Ease::InOutElastic:
      return Run(E::elasticInOut, t);
    case Ease::InBounce:
      return Run(E::bounceIn, t);
    case Ease::OutBounce:
      return Run(E::bounceOut, t);
    case Ease::InOutBounce:
      return Run(E::bounceInOut, t);
  }
  // Reached only by a value with no case above, which then moves linearly.
  return t;
}

// Compares the whole name, case included, so "outquad" finds nothing and gives nullopt rather than
// a default curve.
std::optional<Ease> FromName(std::string_view name) {
  for (auto& n : kNames)
    if (name == n.name) return n.ease;
  return std::nullopt;
}

}  // namespace eng::Easing
