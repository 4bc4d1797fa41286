#pragma once
// The motorbike skins.
#include <string>

#include "game/config/DataContainer.h"
#include "game/config/MotoSkinConfigBean.h"

namespace mc {

class MotoSkinConfigContainer : public DataContainer<MotoSkinConfigContainer, MotoSkinConfigBean> {
 public:
  MotoSkinConfigContainer() : DataContainer("MotoSkinConfig_Res") {}
  const char* ClassName() const override { return "MotoSkinConfigContainer"; }

  // The first row whose template key is `name`, or nullptr (quietly).
  MotoSkinConfigBean* GetDataByName(const std::string& name) const;
};

}  // namespace mc
