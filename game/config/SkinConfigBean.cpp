/*
 * Fills one skin row with its two asset keys, refusing it without a readable Id.
 */
#include "game/config/SkinConfigBean.h"

namespace mc {

bool SkinConfigBean::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  r.String("icon", icon);
  r.String("prefabName", prefabName);
  return true;
}

}  // namespace mc
