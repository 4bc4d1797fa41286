/*
 * Ties the reward row type to its table name; the storage of the rows comes from the DataContainer
 * base.
 */
#pragma once
// The daily reward calendar.
#include "game/config/DataContainer.h"
#include "game/config/RewardConfigBean.h"

namespace mc {

class RewardConfigContainer : public DataContainer<RewardConfigContainer, RewardConfigBean> {
 public:
  RewardConfigContainer() : DataContainer("RewardConfig_Res") {}
  const char* ClassName() const override { return "RewardConfigContainer"; }
};

}  // namespace mc
