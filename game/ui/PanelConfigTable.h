#pragma once
// The panel configuration for UIManager: one row per panel type (template asset key, group, UI scene,
// residency), read from the "PanelPrefabsConfig" data asset. The first row of a type wins; a type without
// a row answers the all-zero default row, whose empty name opens nothing.
#include <map>
#include <string>

#include "game/ui/PanelPrefabConfig.h"
#include "game/ui/PanelPrefabConfigs.h"
#include "game/ui/PanelType.h"

namespace eng {
class Assets;
}

namespace mc {

class PanelConfigTable {
 public:
  using Rows = std::map<PanelType, PanelPrefabConfig>;

  // `rows` and `fallback` are UIManager's _panelPrefabConfigDict and defaultPanelPrefabConfig.
  PanelConfigTable(Rows& rows, const PanelPrefabConfig& fallback) : rows_(rows), fallback_(fallback) {}

  // The row, or the default row with a warning.
  const PanelPrefabConfig& Get(PanelType type) const;
  // Adds the rows not yet known; a row whose template is not in `assets` is reported once, here.
  void Add(const PanelPrefabConfigs& configs, const eng::Assets* assets);
  // Reads the configuration asset's text; false (the errors logged) when it is not a valid configuration.
  static bool Parse(const std::string& text, PanelPrefabConfigs& out);

 private:
  Rows& rows_;
  const PanelPrefabConfig& fallback_;
};

}  // namespace mc
