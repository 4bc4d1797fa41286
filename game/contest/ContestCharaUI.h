#pragma once
// The name over a computer rider. The engine has no world-space canvas, so the label is a small
// screen canvas kept over the rider's head every frame, like the other world labels. The AI
// manager places the labels of all its riders together (NameLabelLayout), so that they stay on
// the screen and clear of each other; a label on its own places itself.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/contest/NameLabelLayout.h"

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
  // Where the label wants to be this frame, in canvas units (bottom-left origin); not shown when
  // the rider is behind the camera, too far, or well above the top bars.
  NameLabelLayout::Box Wanted() const;
  void Place(const NameLabelLayout::Box& box);
  // The canvas size in canvas units, (0, 0) without a canvas.
  eng::Vec2 CanvasSize() const;
  // Set by the manager while it places this label.
  bool placedByManager = false;

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  eng::Ref<eng::Canvas> canvas_;
};

}  // namespace mc
