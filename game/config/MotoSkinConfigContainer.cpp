/*
 * Looks a skin up by its template key with an exact, case-sensitive comparison in authored order.
 */
#include "game/config/MotoSkinConfigContainer.h"

namespace mc {

MotoSkinConfigBean* MotoSkinConfigContainer::GetDataByName(const std::string& name) const {
  for (const auto& row : dataList)
    if (row && row->prefabName == name) return row.get();
  return nullptr;
}

}  // namespace mc
