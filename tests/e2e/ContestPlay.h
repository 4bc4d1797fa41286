#pragma once
// A contest played on the booted game as a player plays it: the mode changes to the contest, the
// opening camera runs, the player holds still through the countdown and rides (the autoplay
// rider holds the finger), and the race ends at the finish. Each step waits for what a player
// would see and answers whether it came.
#include <vector>

#include "tests/e2e/GameBoot.h"

namespace mc {
class AiBase;
class AiManager;
class BattleManager;
class HomePanel;
class PlayerController;
class RaceRankingPanel;
class SettlementRacePanel;
}  // namespace mc

namespace e2e {

class ContestPlay {
 public:
  static constexpr int kSecond = 60;

  explicit ContestPlay(GameBoot& game);
  ~ContestPlay();

  mc::BattleManager* battle = nullptr;
  mc::AiManager* ais = nullptr;
  mc::PlayerController* rider = nullptr;
  int starts = 0, finishes = 0, overs = 0;  // the race events seen
  std::vector<int> ticks;                   // the countdown steps seen, in order

  // The first stage is up and waits for its rider (after the loading cover).
  bool WaitForFirstStage();
  // The home screen is up between races: the main panel open, no cover over it.
  bool WaitForHome();
  // Changes to the contest mode, as the mode bar does, and waits for the contest stage.
  bool EnterContest();
  // The same through the mode bar's contest button, tapped on the screen.
  bool EnterByTheModeBar();
  // Waits for a contest stage to be loaded and its opening camera to end.
  bool WaitForContestStage();
  // Presses and holds still until the countdown has run out.
  bool HoldThroughCountdown();
  // Rides with the autoplay rider until the race ends; false if it does not end in time.
  bool RideToTheEnd(int maxSeconds = 120);
  // The contest result screen, while it is shown.
  mc::SettlementRacePanel* ResultScreen() const;
  // Waits for the result screen to be open with its buttons showing; null if it does not come.
  mc::SettlementRacePanel* WaitForResultScreen();
  // The leaderboard, once it is open; null if it does not come.
  mc::RaceRankingPanel* WaitForLeaderboard(int maxSeconds = 5);
  // The main panel, while it is shown.
  mc::HomePanel* Home() const;
  // The next race, as the result screen's plain next-race button starts it.
  void NextRace();
  // The computer riders racing now.
  std::vector<mc::AiBase*> Riders() const;
  int RaceEnds() const { return finishes + overs; }

 private:
  GameBoot& game_;
};

}  // namespace e2e
