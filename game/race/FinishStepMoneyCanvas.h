#pragma once
// The "$" label on a finish step; its screen label is kept over the step.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace eng {
class Canvas;
}

namespace mc {

class FinishStepMoneyCanvas : public eng::Component {
 public:
  eng::Ref<eng::RichText> money;
  eng::Ref<eng::RectTransform> follow;  // the screen label kept over the step
  float showDistance = 45.f;            // the label hides beyond this distance from the camera

  static void Reflect(eng::TypeBuilder<FinishStepMoneyCanvas>& b) {
    b.Field("money", &FinishStepMoneyCanvas::money)
        .Field("follow", &FinishStepMoneyCanvas::follow)
        .Field("showDistance", &FinishStepMoneyCanvas::showDistance);
  }

  void SetMoney(int n_);

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  eng::Ref<eng::Canvas> canvas_;
};

}  // namespace mc
