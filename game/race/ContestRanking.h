#pragma once
// A contest race's finishing order for BattleManager: each rider takes the next place as it crosses the
// line, and the result screen's order is completed with the AI riders still racing. A race keeps fewer
// riders each time (race 1 all but 4th place, race 2 the first two, race 3 only the winner); an AI rider
// placed beyond that is out.
#include <memory>
#include <vector>

#include "game/race/CharaPointRegister.h"

namespace mc {

class ContestRanking {
 public:
  using Order = std::vector<std::shared_ptr<CharaPointRegister>>;

  // `order` is BattleManager's rankingDatas, which the result screens read.
  explicit ContestRanking(Order& order) : order_(order) {}

  // Whether finishing rank `rank` of contest race `race` (1 … 3) goes on in the contest: ranks
  // 1-3 in race 1, 1-2 in race 2, only the winner in race 3.
  static bool Qualifies(int rank, int race) { return rank <= 4 - race; }

  // Appends `rider` on its first call and gives it the new count as rank; answers the count.
  int Take(const std::shared_ptr<CharaPointRegister>& rider);
  // The order completed with the AI riders still racing, for contest race `curRace` (1 … 3).
  const Order& Complete(int curRace);

 private:
  Order& order_;
};

}  // namespace mc
