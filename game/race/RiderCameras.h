#pragma once
// Which of the rider's two cameras is live: the contest camera until a contest's countdown ends,
// the riding camera otherwise.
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

 private:
  PlayerController& rider_;
};

}  // namespace mc
