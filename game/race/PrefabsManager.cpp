#include "game/race/PrefabsManager.h"

#include "engine/scene/World.h"

namespace mc {

void PrefabsManager::Reflect(eng::TypeBuilder<PrefabsManager>& b) {
  b.Field("carDrivers", &PrefabsManager::carDrivers)
      .Field("roadBoxs", &PrefabsManager::roadBoxs)
      .Field("boxItems", &PrefabsManager::boxItems)
      .Field("moneyItems", &PrefabsManager::moneyItems)
      .Field("npcCharas", &PrefabsManager::npcCharas);
}

void PrefabsManager::OnCreate() { ASingletonOnly<PrefabsManager>::OnCreate(); }

void PrefabsManager::OnDestroyed() { ASingletonOnly<PrefabsManager>::OnDestroyed(); }

eng::SceneObject* PrefabsManager::Pick(const std::vector<eng::Ref<eng::SceneObject>>& list) {
  if (list.empty()) return nullptr;
  eng::World* w = eng::World::Current();
  const int i = w ? w->random().Range(0, static_cast<int>(list.size())) : 0;
  return list[static_cast<size_t>(i)].get();
}

}  // namespace mc
