/*
 * Finds a price row by scanning the loaded rows, so nothing matches until the table has arrived.
 */
#include "game/config/AttributeLevelConfigContainer.h"

namespace mc {

AttributeLevelConfigBean* AttributeLevelConfigContainer::GetByType(AttributeType type_) const {
  for (const auto& row : dataList)
    if (row && row->AttrType == type_) return row.get();
  return nullptr;
}

}  // namespace mc
