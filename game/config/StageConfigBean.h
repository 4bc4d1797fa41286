#pragma once
// Per-stage tuning, matched to a stage template by name: box counts of the pickup points and
// the boxes each delivery point wants, in the order the points sit in the stage.
#include <string>
#include <vector>

#include "game/config/BaseBean.h"

namespace mc {

class StageConfigBean : public BaseBean {
 public:
  int Id = 0;
  std::string StageName;
  int GetPoint1 = 0, GetPoint2 = 0, GetPoint3 = 0, GetPoint4 = 0, GetPoint5 = 0, GetPoint6 = 0, GetPoint7 = 0,
      GetPoint8 = 0, GetPoint9 = 0;
  int TargetPoint1 = 0, TargetPoint2 = 0, TargetPoint3 = 0, TargetPoint4 = 0, TargetPoint5 = 0;
  // Built by OnLoaded: always 9 and 5 entries, unused points included as 0.
  std::vector<int> GetPoints;
  std::vector<int> TargetPoints;

  bool Read(ConfigRowReader& reader) override;
  void OnLoaded() override;
};

}  // namespace mc
