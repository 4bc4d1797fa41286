#pragma once
// The count over the cargo stack of what rides on the bike without being drawn (CargoStackLayout
// draws the lowest pieces only): "+12" beside the drawn stack's top, hidden while everything
// carried is drawn.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace mc {

class CargoCountLabel : public eng::Component {
 public:
  eng::Ref<eng::RichText> label;
  eng::Ref<eng::RectTransform> follow;  // the screen label kept over the stack

  static void Reflect(eng::TypeBuilder<CargoCountLabel>& b) {
    b.Field("label", &CargoCountLabel::label).Field("follow", &CargoCountLabel::follow);
  }

  void OnCreate() override;
  void OnLateUpdate() override;

  int Shown() const { return shown_; }

 private:
  eng::Ref<eng::Canvas> canvas_;
  int shown_ = -1;
};

}  // namespace mc
