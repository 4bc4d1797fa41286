#pragma once
// One character skin: its icon and the rider's character template, both by asset key.
#include <string>

#include "game/config/BaseBean.h"

namespace mc {

class SkinConfigBean : public BaseBean {
 public:
  int Id = 0;
  // Asset key of the sprite; the screens resolve it through the asset system.
  std::string icon;
  std::string prefabName;

  bool Read(ConfigRowReader& reader) override;
};

}  // namespace mc
