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
};

using MinMaxFloat = MinMax<float>;
using MinMaxColor = MinMax<Vec4>;

// In JSON a constant is written as the bare value (`"startSpeed": 5`, `"startColor": [1, 0, 0, 1]`)
// and a random range as `{"min": 2, "max": 4}`; "mode" may be given explicitly (0 or 1).
template <class T>
struct FieldCodec<MinMax<T>> {
  static void Read(const Json& j, MinMax<T>& v, LoadContext& ctx) {
    if (!j.is_object()) {
      FieldCodec<T>::Read(j, v.min, ctx);
      v.max = v.min;
      v.mode = MinMaxMode::Constant;
      return;
    }
    if (auto it = j.find("min"); it != j.end()) FieldCodec<T>::Read(*it, v.min, ctx);
    if (auto it = j.find("max"); it != j.end()) {
      FieldCodec<T>::Read(*it, v.max, ctx);
      v.mode = MinMaxMode::RandomBetweenTwo;
    } else {
      v.max = v.min;
      v.mode = MinMaxMode::Constant;
    }
    if (auto it = j.find("mode"); it != j.end()) FieldCodec<MinMaxMode>::Read(*it, v.mode, ctx);
  }
  static Json Write(const MinMax<T>& v) {
    if (v.mode == MinMaxMode::Constant) return FieldCodec<T>::Write(v.min);
    return Json{{"min", FieldCodec<T>::Write(v.min)}, {"max", FieldCodec<T>::Write(v.max)}};
  }
  static void Copy(const MinMax<T>& s, MinMax<T>& d, const CloneMap&) { d = s; }
};

}  // namespace eng
