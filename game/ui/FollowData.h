#pragma once
// What a world-anchored label shows and where: a transform to follow or a fixed world point.
#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/core/IPool.h"

namespace mc {

class FollowData : public IPool {
 public:
  eng::Ref<eng::Transform> Target;
  eng::Vec3 WorldPos{0.f};
  int Value1 = 0;

  void Recycle() override {
    Target = nullptr;
    Value1 = -1;
  }
};

}  // namespace mc
