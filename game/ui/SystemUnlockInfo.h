#pragma once
// Whether one system is open.
#include "game/ui/SystemType.h"

namespace mc {

class SystemUnlockInfo {
 public:
  SystemType System = SystemType::None;
  bool Open = false;
};

}  // namespace mc
