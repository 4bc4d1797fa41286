#pragma once
// The floating label over a delivery point: "x" and the number of boxes still wanted, with an emote that
// shows how the customer took the delivery. It faces the main camera; its screen label is kept over the tip.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiImage.h"

namespace eng {
class Canvas;
}

namespace mc {

class NeedsPatchTip : public eng::Component {
 public:
  // ---- set in the template ----
  eng::Ref<eng::RichText> numLabel;
  eng::Ref<eng::UiImage> emoteImg;
  std::vector<std::string> winEmote;    // sprite keys
  std::vector<std::string> loseEmote;   // sprite keys
  eng::Ref<eng::RectTransform> follow;  // the screen label kept over the tip
  float showDistance = 60.f;            // the label hides beyond this distance from the camera

  static void Reflect(eng::TypeBuilder<NeedsPatchTip>& b) {
    b.Field("numLabel", &NeedsPatchTip::numLabel)
        .Field("emoteImg", &NeedsPatchTip::emoteImg)
        .Field("winEmote", &NeedsPatchTip::winEmote)
        .Field("loseEmote", &NeedsPatchTip::loseEmote)
        .Field("follow", &NeedsPatchTip::follow)
        .Field("showDistance", &NeedsPatchTip::showDistance);
  }

  void Init(int n_);
  // The label, and a lose emote while boxes are missing, a win emote when none are.
  void SetNum(int n_);

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  void SetLabel(int n_);
  eng::Ref<eng::Canvas> canvas_;
};

}  // namespace mc
