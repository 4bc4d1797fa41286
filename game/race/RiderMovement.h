#pragma once
// The ride itself: the linear speed ramp (up while the finger is down or a booster runs, down to
// a stop otherwise) and the move step along the route, on the ground plane y = 0, jumping the
// target two points ahead when within reach and leaning the bike into corners.
#include "engine/scene/Mathf.h"

namespace mc {

class PlayerController;

class RiderMovement {
 public:
  explicit RiderMovement(PlayerController& rider) : rider_(rider) {}

  // The ramp and the move step of one frame; nothing while waiting for a contest countdown,
  // gliding to the finish, dead or halted.
  void Update(float dt);
  // Turns the rider toward nav point index (clamped to the route).
  void FaceNavPoint(int index);

  // The rider runs on the plane y = 0.
  static eng::Vec3 Flat(eng::Vec3 p) {
    p.y = 0.f;
    return p;
  }

 private:
  void MoveStep();

  PlayerController& rider_;
};

}  // namespace mc
