/*
 * Reads one skin row, refusing it only when `Id` is unusable.
 */
#include "game/config/MotoSkinConfigBean.h"

namespace mc {

bool MotoSkinConfigBean::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  r.String("icon", icon);
  r.String("prefabName", prefabName);
  return true;
}

}  // namespace mc
