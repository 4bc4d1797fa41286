/*
 * Reads a stage's box counts into numbered fields, then gathers them into lists. Read has to come
 * before OnLoaded, which copies the field values as they are at that moment.
 */
#include "game/config/StageConfigBean.h"

namespace mc {

bool StageConfigBean::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  r.String("StageName", StageName);
  int* gets[] = {&GetPoint1, &GetPoint2, &GetPoint3, &GetPoint4, &GetPoint5,
                 &GetPoint6, &GetPoint7, &GetPoint8, &GetPoint9};
  // Column names count from 1 and the pointer array from 0, so i = 0 reads GetPoint1 into the
  // first field. The array order must follow the column numbers.
  for (int i = 0; i < 9; ++i) r.Int(("GetPoint" + std::to_string(i + 1)).c_str(), *gets[i]);
  int* targets[] = {&TargetPoint1, &TargetPoint2, &TargetPoint3, &TargetPoint4, &TargetPoint5};
  for (int i = 0; i < 5; ++i) r.Int(("TargetPoint" + std::to_string(i + 1)).c_str(), *targets[i]);
  return true;
}

void StageConfigBean::OnLoaded() {
  GetPoints = {GetPoint1, GetPoint2, GetPoint3, GetPoint4, GetPoint5,
               GetPoint6, GetPoint7, GetPoint8, GetPoint9};
  TargetPoints = {TargetPoint1, TargetPoint2, TargetPoint3, TargetPoint4, TargetPoint5};
}

}  // namespace mc
