/*
 * Turns the configuration text into rows and keeps them by panel type in the manager's map. Parse
 * comes first and fills a separate list, which Add then merges, so a text that fails to parse
 * leaves the map as it was.
 */
#include "game/ui/PanelConfigTable.h"

#include "engine/assets/Assets.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"

namespace mc {

const PanelPrefabConfig& PanelConfigTable::Get(PanelType type) const {
  auto it = rows_.find(type);
  if (it != rows_.end()) return it->second;
  LogUtils::LogWarningFormat("panelType {0} config not found!", ToString(type));
  return fallback_;
}

void PanelConfigTable::Add(const PanelPrefabConfigs& configs, const eng::Assets* assets) {
  for (const PanelPrefabConfig& row : configs.configLis) {
    // A later row of a known type stops here, so its template is not checked either.
    if (!rows_.emplace(row.type, row).second) continue;
    // Said once at start-up, rather than as a failed creation whenever the panel is asked for.
    if (assets && !row.name.empty() && !assets->Has(row.name))
      LogUtils::LogErrorFormat("panel {0}: template {1} is not in the catalog, it cannot be opened",
                               ToString(row.type), row.name);
  }
}

bool PanelConfigTable::Parse(const std::string& text, PanelPrefabConfigs& out) {
  // With `false` the parser does not throw; bad text comes back as a discarded value.
  const eng::Json j = eng::Json::parse(text, nullptr, false);
  eng::LoadContext ctx;
  ctx.file = Global::PANLE_PREFAB_CONFIG;
  if (j.is_discarded())
    ctx.Error("not valid JSON");
  else
    out.Read(j, ctx);
  for (const std::string& e : ctx.Errors()) LogUtils::LogError(e);
  // Only errors put in the context count. A row skipped by Read goes straight to the log, so the
  // other rows still load.
  if (!ctx.Errors().empty()) {
    LogUtils::LogErrorFormat("{0} load faild!!!", Global::PANLE_PREFAB_CONFIG);
    return false;
  }
  return true;
}

}  // namespace mc
