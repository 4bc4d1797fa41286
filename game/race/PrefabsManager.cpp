/*
 * Parks copies of the cargo templates in the world's instance pool when the component is created,
 * and draws random templates through Pick, which all the getters share. Only box and money
 * templates are pooled here; the other arrays are just picked from.
 */
#include "game/race/PrefabsManager.h"

#include "engine/scene/InstancePool.h"
#include "engine/scene/World.h"

namespace mc {

void PrefabsManager::Reflect(eng::TypeBuilder<PrefabsManager>& b) {
  b.Field("carDrivers", &PrefabsManager::carDrivers)
      .Field("roadBoxs", &PrefabsManager::roadBoxs)
      .Field("boxItems", &PrefabsManager::boxItems)
      .Field("moneyItems", &PrefabsManager::moneyItems)
      .Field("npcCharas", &PrefabsManager::npcCharas)
      .Field("cargoPoolSize", &PrefabsManager::cargoPoolSize);
}

void PrefabsManager::OnCreate() {
  ASingletonOnly<PrefabsManager>::OnCreate();
  eng::InstancePool& pool = eng::InstancePool::Of(*world());
  for (const auto* list : {&boxItems, &moneyItems})
    for (const auto& proto : *list) pool.Prewarm(proto.get(), cargoPoolSize);
}

void PrefabsManager::OnDestroyed() { ASingletonOnly<PrefabsManager>::OnDestroyed(); }

// An empty array returns before the draw, so the index stays within 0 to size - 1. Without a world
// the first template is taken.
eng::SceneObject* PrefabsManager::Pick(const std::vector<eng::Ref<eng::SceneObject>>& list) {
  if (list.empty()) return nullptr;
  eng::World* w = eng::World::Current();
  const int i = w ? w->random().Range(0, static_cast<int>(list.size())) : 0;
  return list[static_cast<size_t>(i)].get();
}

}  // namespace mc
