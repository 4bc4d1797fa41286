#pragma once
// The name over a computer rider. The engine has no world-space canvas, so the label is a small
// screen canvas kept over the rider's head every frame, like the other world labels.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace eng {
class Canvas;
}

namespace mc {

class ContestCharaUI : public eng::Component {
 public:
  eng::Ref<eng::RichText> charaName;
  eng::Ref<eng::RectTransform> follow;  // the screen label kept over the rider
  float showDistance = 60.f;            // hidden beyond this distance from the camera

  static void Reflect(eng::TypeBuilder<ContestCharaUI>& b) {
    b.Field("charaName", &ContestCharaUI::charaName)
        .Field("follow", &ContestCharaUI::follow)
        .Field("showDistance", &ContestCharaUI::showDistance);
  }

  void SetData(const std::string& name_);

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  eng::Ref<eng::Canvas> canvas_;
};

}  // namespace mc
