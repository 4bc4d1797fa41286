#pragma once
// Global tuning values; the game reads row 1.
#include "game/config/DataContainer.h"
#include "game/config/GlobalConfigBean.h"

namespace mc {

class GlobalConfigContainer : public DataContainer<GlobalConfigContainer, GlobalConfigBean> {
 public:
  GlobalConfigContainer() : DataContainer("GlobalConfig_Res") {}
  const char* ClassName() const override { return "GlobalConfigContainer"; }
};

}  // namespace mc
