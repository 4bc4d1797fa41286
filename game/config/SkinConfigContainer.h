/*
 * Ties the skin row type to its table name, with row storage inherited from DataContainer;
 * computer riders draw their driver from it.
 */
#pragma once
// The character skins.
#include "game/config/DataContainer.h"
#include "game/config/SkinConfigBean.h"

namespace mc {

class SkinConfigContainer : public DataContainer<SkinConfigContainer, SkinConfigBean> {
 public:
  SkinConfigContainer() : DataContainer("SkinConfig_Res") {}
  const char* ClassName() const override { return "SkinConfigContainer"; }
};

}  // namespace mc
