/*
 * Fills a caller-owned map from skin id to template by matching template names to config rows,
 * then clones entries on request; before Build has run, Instance finds only what the map already
 * held.
 */
#include "game/race/MotoSkinTemplates.h"

#include "engine/scene/World.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/core/LogUtils.h"

namespace mc {

void MotoSkinTemplates::Build(const std::vector<eng::Ref<eng::SceneObject>>& prefabs,
                              const MotoSkinConfigContainer* rows) {
  for (auto& proto : prefabs) {
    if (!proto) continue;
    const MotoSkinConfigBean* row = rows ? rows->GetDataByName(proto->name) : nullptr;
    if (row) {
      // Plain assignment: when two templates resolve to the same row Id, the later one in the list
      // replaces the earlier.
      byId_[row->Id] = proto;
    } else {
      LogUtils::LogWarningFormat("BattleManager: no motorbike skin row named {0}", proto->name);
    }
  }
}

eng::SceneObject* MotoSkinTemplates::Instance(eng::World& world, int id) const {
  auto it = byId_.find(id);
  if (it == byId_.end() || !it->second) return nullptr;
  return world.Instantiate(it->second.get());
}

}  // namespace mc
