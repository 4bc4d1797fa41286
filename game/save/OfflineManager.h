#pragma once
// Turns the time the player last left the game into the offline bonus the home screen pays.
#include <string>

#include "game/core/GameSystem.h"

namespace mc {

class OfflineManager : public GameSystem {
 public:
  bool LoginBonus = false;
  float offLineTimes = 0;  // hours away
  std::string baseData;    // the leave time text last handed in

  // An absence of an hour or more sets the bonus; a leave time in the future pays nothing. A text that is not a date and time (say,
  // written under another culture) counts as an absence of less than an hour.
  void SetData(const std::string& data);
};

}  // namespace mc
