#pragma once
// One step of the race HUD's delivery bar: empty, the step being ridden towards, or a
// successful delivery.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"

namespace mc {

class StepItem : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> white;
  eng::Ref<eng::SceneObject> current;
  eng::Ref<eng::SceneObject> succeed;

  static void Reflect(eng::TypeBuilder<StepItem>& b) {
    b.Field("white", &StepItem::white)
        .Field("current", &StepItem::current)
        .Field("succeed", &StepItem::succeed);
  }

  void Init();
  // 0: a poor delivery (the step is left bare), 1: delivered, 2: the step being ridden towards.
  // Other values change nothing.
  void SetState(int state_);
};

}  // namespace mc
