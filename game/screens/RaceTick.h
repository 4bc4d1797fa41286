#pragma once
// The countdown digits before a contest race: one sprite per count, popped in by the animator
// ("Tick" for 3, 2, 1 and "TickOver" for the start). The start is a word, so where a label for it
// is given (`goLabel`, its text from the text table) it shows instead of the start sprite. The
// widget hides itself when the start animation sends "ClosePanel".
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace mc {

class RaceTick : public eng::Component {
 public:
  std::vector<std::string> ticks;  // sprite of count n at index n
  eng::Ref<eng::UiImage> tickImg;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Text> goLabel;

  static void Reflect(eng::TypeBuilder<RaceTick>& b) {
    b.Field("ticks", &RaceTick::ticks)
        .Field("tickImg", &RaceTick::tickImg)
        .Field("anim", &RaceTick::anim)
        .Field("goLabel", &RaceTick::goLabel);
  }

  // Shows count n; a count past the last sprite shows the last one.
  void ShowTick(int n);
  void ClosePanel();

  void OnCreate() override;
};

}  // namespace mc
