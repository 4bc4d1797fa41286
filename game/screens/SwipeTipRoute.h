#pragma once
// Where the swipe tip shows: from the moment a stage waits for its first touch until its race
// ends, over the riding. The tip does not listen to the finger itself; this passes it the game's
// touches while it is up, so it fades out under a finger and back after three untouched seconds.
#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"
#include "game/race/TouchInputController.h"

namespace mc {

class SwipeTipRoute {
 public:
  SwipeTipRoute() = default;
  SwipeTipRoute(const SwipeTipRoute&) = delete;
  SwipeTipRoute& operator=(const SwipeTipRoute&) = delete;
  ~SwipeTipRoute();

  // The stage waits for its first touch: the tip opens (a second call keeps it).
  void Show();
  // The race is over: the tip closes.
  void Hide();
  bool Shown() const { return shown_; }

 private:
  void OnTouch(bool press, eng::Vec2 point, bool isUI);

  eng::Ref<TouchInputController> input_;
  bool shown_ = false;
};

}  // namespace mc
