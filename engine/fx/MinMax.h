#pragma once
// A start value that is either one constant or drawn anew for each particle between two bounds.
#include "engine/scene/Mathf.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflection.h"

namespace eng {

enum class MinMaxMode : int { Constant = 0, RandomBetweenTwo = 1 };

template <class T>
struct MinMax {
  MinMaxMode mode = MinMaxMode::Constant;
  T min{};  // the constant in Constant mode
  T max{};

  MinMax() = default;
  MinMax(T constant) : min(constant), max(constant) {}  // NOLINT: a plain number reads as a constant
  MinMax(T lo, T hi) : mode(MinMaxMode::RandomBetweenTwo), min(lo), max(hi) {}

  // Always draws once, so turning one field constant does not shift the random values every
  // other field of the same particle receives. Colours lerp with one draw (a point on the line
  // between the two colours, not a mix of channels).
  T Evaluate(Random& random) const {
    const float t = random.Value();
    if (mode == MinMaxMode::Constant) return min;
    return min + (max - min) * t;
  }

  static void Reflect(TypeBuilder<MinMax>& b) {
    b.Field("mode", &MinMax::mode).Field("min", &MinMax::min).Field("max", &MinMax::max);
  }
};

using MinMaxFloat = MinMax<float>;
using MinMaxColor = MinMax<Vec4>;

}  // namespace eng
