#pragma once
// The approach to the finish: the rider is taken off the track and glided in a straight line to
// the finish end point (in a contest, the end point of its rank), then the finish takes over; in
// a contest the rank decides elimination, the champion sequence or a plain finish.
#include "engine/scene/Routine.h"
#include "game/race/TimerHandle.h"

namespace mc {

class PlayerController;

class RiderFinishGlide {
 public:
  explicit RiderFinishGlide(PlayerController& rider) : rider_(rider) {}

  // Starts the glide of the current stage's kind, once.
  void Start();
  eng::Routine MoveToEndPoint();
  eng::Routine ContestMoveToEndPoint();
  // The last race's finish outcome must not land on the new one.
  void CancelOutcome();

 private:
  PlayerController& rider_;
  TimerHandle outcomeTimer_;
};

}  // namespace mc
