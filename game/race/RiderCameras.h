#pragma once
// Which of the rider's two cameras is live: the contest camera until a contest's countdown ends,
// the riding camera otherwise; and where the riding camera sits for the cargo tower of the moment.
#include "game/race/RideCameraRule.h"

namespace eng {
class Transform;
}

namespace mc {

class PlayerController;

class RiderCameras {
 public:
  explicit RiderCameras(PlayerController& rider) : rider_(rider) {}

  // The camera a race of the current stage opens on.
  void ForStage();
  // The countdown is over: the riding camera takes over.
  void ToRiding();
  void SetFinishCamera(eng::Transform* lookPoint_, eng::Transform* followPoint_);
  // Every frame: the riding camera climbs over a tall cargo stack (RideCameraRule) and comes back
  // down as it shrinks. The shot authored in the template is the one with no tower.
  void FrameCargo();

 private:
  PlayerController& rider_;
  RideCameraRule rule_;
  bool authoredRead_ = false;
};

}  // namespace mc
