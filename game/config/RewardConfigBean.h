#pragma once
// One day of the daily reward calendar.
#include "game/config/BaseBean.h"
#include "game/config/RewardType.h"

namespace mc {

class RewardConfigBean : public BaseBean {
 public:
  int Id = 0;
  RewardType type = RewardType::Coin;
  int num = 0;

  bool Read(ConfigRowReader& reader) override;
};

}  // namespace mc
