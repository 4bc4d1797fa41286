#pragma once
// The stepped finish of normal and bonus stages: where the rider's finish glide ends and the
// steps the money climbs.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace mc {

class FinishModule : public eng::Component {
 public:
  eng::Ref<eng::Transform> endPoint;
  eng::Ref<eng::Transform> finishStepParent;

  static void Reflect(eng::TypeBuilder<FinishModule>& b) {
    b.Field("endPoint", &FinishModule::endPoint).Field("finishStepParent", &FinishModule::finishStepParent);
  }
};

}  // namespace mc
