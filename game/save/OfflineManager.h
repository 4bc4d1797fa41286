#pragma once
// Turns the time the player last left the game into the offline bonus the home screen pays.
#include <string>

#include "game/core/GameSystem.h"

namespace mc {

class OfflineManager : public GameSystem {
 public:
  // The bonus pays for at most a day away. A player who comes back every day gets all of it;
  // a longer absence earns no more, so a wrong or rewound clock (a leave time in year 1 paid
  // 443,990,150 money) is worth one day's bonus, no more than a day of waiting.
  static constexpr float kMaxHours = 24;

  bool LoginBonus = false;
  float offLineTimes = 0;  // hours away, at most kMaxHours
  std::string baseData;    // the leave time text last handed in

  // An absence of an hour or more sets the bonus; a leave time in the future pays nothing. A text that is not a date and time (say,
  // written under another culture) counts as an absence of less than an hour.
  void SetData(const std::string& data);
};

}  // namespace mc
