/*
 * Fills one nickname row and reports failure when its Id cannot be read.
 */
#include "game/config/RandomNameConfigBean.h"

namespace mc {

bool RandomNameConfigBean::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  r.String("Name", Name);
  return true;
}

}  // namespace mc
