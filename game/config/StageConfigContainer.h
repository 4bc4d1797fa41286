#pragma once
// Per-stage box counts and delivery targets, looked up by stage name.
#include <string>

#include "game/config/DataContainer.h"
#include "game/config/StageConfigBean.h"

namespace mc {

class StageConfigContainer : public DataContainer<StageConfigContainer, StageConfigBean> {
 public:
  StageConfigContainer() : DataContainer("StageConfig_Res") {}
  const char* ClassName() const override { return "StageConfigContainer"; }

  // The first row for the stage template `name_` (without the "(Clone)" suffix), or nullptr,
  // with the container's usual miss warning when asked for.
  StageConfigBean* GetDataByName(const std::string& name_, bool showNullWarning = true) const;
};

}  // namespace mc
