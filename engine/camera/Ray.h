#pragma once
// A half-line from origin along a unit direction (pointer picking, aiming).
#include "engine/scene/Mathf.h"

namespace eng {

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
