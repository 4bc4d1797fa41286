#pragma once
// One nickname for computer riders and the leaderboard.
#include <string>

#include "game/config/BaseBean.h"

namespace mc {

class RandomNameConfigBean : public BaseBean {
 public:
  int Id = 0;
  std::string Name;

  bool Read(ConfigRowReader& reader) override;
};

}  // namespace mc
