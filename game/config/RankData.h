#pragma once
// One leaderboard entry: the computer riders' board and the player's own line.
#include <string>

namespace mc {

struct RankData {
  int rank = 0;
  bool isPlayer = false;
  std::string name;
  int score = 0;
};

}  // namespace mc
