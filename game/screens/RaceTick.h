#pragma once
// The countdown digits before a contest race: one sprite per count, popped in by the animator
// ("Tick" for 3, 2, 1 and "TickOver" for the start). The widget hides itself when the start
// animation sends "ClosePanel".
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiImage.h"

namespace mc {

class RaceTick : public eng::Component {
 public:
  std::vector<std::string> ticks;  // sprite of count n at index n
  eng::Ref<eng::UiImage> tickImg;
  eng::Ref<eng::Animator> anim;

  static void Reflect(eng::TypeBuilder<RaceTick>& b) {
    b.Field("ticks", &RaceTick::ticks).Field("tickImg", &RaceTick::tickImg).Field("anim", &RaceTick::anim);
  }

  // Shows count n; a count past the last sprite shows the last one.
  void ShowTick(int n);
  void ClosePanel();

  void OnCreate() override;
};

}  // namespace mc
