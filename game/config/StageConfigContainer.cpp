/*
 * Finds a stage's tuning row by exact name with a scan in table order. The result points at the
 * row the container holds, and null rows are passed over.
 */
#include "game/config/StageConfigContainer.h"

#include "game/core/LogUtils.h"

namespace mc {

StageConfigBean* StageConfigContainer::GetDataByName(const std::string& name_, bool showNullWarning) const {
  for (const auto& row : dataList)
    if (row && row->StageName == name_) return row.get();
  if (showNullWarning) LogUtils::LogWarning(std::string(ClassName()) + "non-existent Bean ,Id=" + name_);
  return nullptr;
}

}  // namespace mc
