/*
 * Keeps a finishing order in a list it borrows: Take appends riders one by one, and Complete adds
 * the AI riders not yet in it, in the order of their own list.
 */
#include "game/race/ContestRanking.h"

#include <algorithm>

#include "game/race/RaceHooks.h"

namespace mc {

// A null or repeated rider changes nothing and still gets the current count.
int ContestRanking::Take(const std::shared_ptr<CharaPointRegister>& rider) {
  if (rider && std::find(order_.begin(), order_.end(), rider) == order_.end()) {
    order_.push_back(rider);
    rider->rank = static_cast<int>(order_.size());
  }
  return static_cast<int>(order_.size());
}

const ContestRanking::Order& ContestRanking::Complete(int curRace) {
  if (order_.size() > 3) return order_;
  auto& list = RaceHooks::Get().aiCharaDataList;
  if (!list) return order_;
  for (const RaceHooks::AiRider& ai : list()) {
    if (!ai.data || std::find(order_.begin(), order_.end(), ai.data) != order_.end()) continue;
    ai.data->rank = static_cast<int>(order_.size()) + 1;
    // Fourth place in race 2 fails, as 4 is more than 4 - 2, so setLosed is called.
    if (!Qualifies(ai.data->rank, curRace) && ai.setLosed) ai.setLosed();
    order_.push_back(ai.data);
  }
  return order_;
}

}  // namespace mc
