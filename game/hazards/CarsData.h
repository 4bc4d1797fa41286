#pragma once
// What a car lane hands each of its cars: the lane's two end points and its speed.
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace mc {

struct CarsData {
  eng::Ref<eng::Transform> startPoint;
  eng::Ref<eng::Transform> endPoint;
  float speed = 0.f;
};

}  // namespace mc
