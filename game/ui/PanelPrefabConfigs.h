#pragma once
// The panel configuration data asset ("PanelPrefabsConfig"):
//   { "configLis": [ { "group": "Dialog", "type": "AlertPanel", "scene": "All",
//                      "name": "AlertPanel", "isResident": true, "preloading": true }, ... ] }
// Enumerations are written as member names or numbers. A malformed row is logged with its index
// and skipped, so one typo costs one panel rather than every panel.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/ui/PanelPrefabConfig.h"

namespace mc {

class PanelPrefabConfigs : public eng::DataAsset {
 public:
  std::vector<PanelPrefabConfig> configLis;

  // Appends the row unless one of its type exists (that is logged as an error).
  void Add(const PanelPrefabConfig& config);
  bool IsExists(PanelType type_) const;
  bool IsExists(const std::string& name, PanelGroup group, PanelType type) const;

  bool Read(const eng::Json& j, eng::LoadContext& ctx) override;
};

}  // namespace mc
