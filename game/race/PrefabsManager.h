#pragma once
// The template arrays that dress a stage: cargo boxes, money, road boxes, car drivers and pedestrians. Each
// pick answers a uniformly random template (not an instance), or null when its array is empty.
#include <vector>

#include "engine/scene/Reflection.h"
#include "game/core/ASingleton.h"

namespace mc {

class PrefabsManager : public ASingletonOnly<PrefabsManager> {
 public:
  std::vector<eng::Ref<eng::SceneObject>> carDrivers;
  std::vector<eng::Ref<eng::SceneObject>> roadBoxs;
  std::vector<eng::Ref<eng::SceneObject>> boxItems;
  std::vector<eng::Ref<eng::SceneObject>> moneyItems;
  std::vector<eng::Ref<eng::SceneObject>> npcCharas;
  // Copies of each cargo template parked at load, so picking up and delivering during a race
  // builds nothing (a full stack holds some 80 items over three box templates).
  int cargoPoolSize = 40;

  static void Reflect(eng::TypeBuilder<PrefabsManager>& b);

  eng::SceneObject* GetRandomBoxItem() const { return Pick(boxItems); }
  eng::SceneObject* GetRandomMoneyItem() const { return Pick(moneyItems); }
  eng::SceneObject* GetRandomRoadBox() const { return Pick(roadBoxs); }
  eng::SceneObject* GetRandomCarDriver() const { return Pick(carDrivers); }
  eng::SceneObject* GetRandomNPCChara() const { return Pick(npcCharas); }

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  static eng::SceneObject* Pick(const std::vector<eng::Ref<eng::SceneObject>>& list);
};

}  // namespace mc
