#pragma once
// One motorbike skin: its icon and the motorbike template, both by asset key.
#include <string>

#include "game/config/BaseBean.h"

namespace mc {

class MotoSkinConfigBean : public BaseBean {
 public:
  int Id = 0;
  // Asset key of the sprite; the screens resolve it through the asset system.
  std::string icon;
  std::string prefabName;

  bool Read(ConfigRowReader& reader) override;
};

}  // namespace mc
