#pragma once
// What the race tells the home screens, which sit above it: the step state of a delivery or of
// the finish, the mode of the stage it loads, and the contest's start countdown. app/ points these
// at the home screen manager at start-up; unset (the race alone in a test), nobody hears them
// and a countdown never ends.
#include <functional>
#include <utility>

#include "game/core/StageType.h"
#include "game/race/StepState.h"

namespace mc {

struct HomeScreenHooks {
  static inline std::function<void(StepState, int)> stepStateChange;
  static inline std::function<void(StageType)> changeGameMode;
  static inline std::function<void(std::function<void()>)> startContestTick;

  static void StepStateChange(StepState state_, int n_) {
    if (stepStateChange) stepStateChange(state_, n_);
  }
  static void ChangeGameMode(StageType type_) {
    if (changeGameMode) changeGameMode(type_);
  }
  static void StartContestTick(std::function<void()> cb_) {
    if (startContestTick) startContestTick(std::move(cb_));
  }
};

}  // namespace mc
