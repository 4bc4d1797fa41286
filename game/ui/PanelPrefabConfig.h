#pragma once
// One row of the panel configuration: which template a panel type is made from, where it goes
// and how long its instance lives.
#include <string>

#include "engine/scene/Reflection.h"
#include "game/core/SceneType.h"
#include "game/ui/PanelGroup.h"
#include "game/ui/PanelType.h"

namespace mc {

struct PanelPrefabConfig {
  PanelGroup group = PanelGroup::None;
  PanelType type = PanelType::None;
  // Decides preloading and whether the instance survives a change of the UI scene.
  SceneType scene = SceneType::None;
  // Asset key of the panel's template.
  std::string name;
  // The instance survives its close and, when its scene is All or the current one, a scene change.
  bool isResident = false;
  // Kept for the authoring tools; preloading follows UIManager::preLoadingPanels.
  bool preloading = false;

  static void Reflect(eng::TypeBuilder<PanelPrefabConfig>& b) {
    b.Field("group", &PanelPrefabConfig::group)
        .Field("type", &PanelPrefabConfig::type)
        .Field("scene", &PanelPrefabConfig::scene)
        .Field("name", &PanelPrefabConfig::name)
        .Field("isResident", &PanelPrefabConfig::isResident)
        .Field("preloading", &PanelPrefabConfig::preloading);
  }
};

}  // namespace mc
