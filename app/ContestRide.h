#pragma once
// One contest of the shipped game ridden headless start to finish, as a player rides it: the mode
// changes to the contest, the opening camera runs, the finger goes down for the countdown and the
// race is ridden, either by the autoplay rider or by a finger held throughout; after a qualifying
// race the result screen's plain next-race button starts the next one, until the player is out or
// has won the final. The balance report counts how contests end.
#include <cstdint>
#include <vector>

#include "app/StageRide.h"

namespace app {

struct ContestRaceResult {
  int rank = 0;           // the player's place at the finish (0: the race never ended)
  bool qualified = false; // the race was won: the player goes on (or, in the final, is champion)
  int crashes = 0;        // the player's deaths
  double seconds = 0;     // from the start to the finish line
};

struct ContestResult {
  bool ready = false;                   // the contest stage came in
  std::vector<ContestRaceResult> races; // in order, up to three
  bool WonRace1() const { return !races.empty() && races[0].rank == 1; }
  bool ReachedFinal() const { return races.size() == 3; }
  bool Champion() const { return ReachedFinal() && races[2].qualified; }
};

class ContestRide {
 public:
  // `raceLevel` is the player's contest level (1: only the two easier computer riders come).
  explicit ContestRide(std::uint64_t seed = 1, int raceLevel = 1);

  // Boots, enters the contest and rides it to its end with `finger`.
  ContestResult Ride(RideFinger finger);

 private:
  bool WaitForContestStage(int maxFrames);
  ContestRaceResult RideRace(RideFinger finger);
  bool NextRace();

  StageRide ride_;
  int raceLevel_;
};

}  // namespace app
