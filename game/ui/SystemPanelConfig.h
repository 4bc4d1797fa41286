#pragma once
// One row of the main-scene router: the panel that shows a system.
#include "engine/scene/Reflection.h"
#include "game/ui/PanelType.h"
#include "game/ui/SystemType.h"

namespace mc {

struct SystemPanelConfig {
  SystemType systemType = SystemType::None;
  PanelType panel = PanelType::None;
  bool isExclusive = false;  // carried for the authored rows; the router does not consult it

  static void Reflect(eng::TypeBuilder<SystemPanelConfig>& b) {
    b.Field("systemType", &SystemPanelConfig::systemType)
        .Field("panel", &SystemPanelConfig::panel)
        .Field("isExclusive", &SystemPanelConfig::isExclusive);
  }
};

}  // namespace mc
