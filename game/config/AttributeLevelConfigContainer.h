#pragma once
// Upgrade price lists, one row per upgrade.
#include "game/config/AttributeLevelConfigBean.h"
#include "game/config/DataContainer.h"

namespace mc {

class AttributeLevelConfigContainer
    : public DataContainer<AttributeLevelConfigContainer, AttributeLevelConfigBean> {
 public:
  AttributeLevelConfigContainer() : DataContainer("AttributeLevelConfig_Res") {}
  const char* ClassName() const override { return "AttributeLevelConfigContainer"; }

  // The first row in authored order for this upgrade, or nullptr.
  AttributeLevelConfigBean* GetByType(AttributeType type_) const;
};

}  // namespace mc
