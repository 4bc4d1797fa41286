/*
 * Fills one reward row, matching the type by its text name; a row without a readable Id is
 * refused.
 */
#include "game/config/RewardConfigBean.h"

namespace mc {

bool RewardConfigBean::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  r.Enum("type", type,
         {{"Coin", RewardType::Coin}, {"Bomb", RewardType::Bomb}, {"Hammer", RewardType::Hammer}});
  r.Int("num", num);
  return true;
}

}  // namespace mc
