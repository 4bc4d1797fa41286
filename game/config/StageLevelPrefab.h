#pragma once
// Holds the stage catalogue the scene uses; code reaches it as
// StageLevelPrefab::Instance()->stageConfig.
//
// Scene-layer note: in the game this is a singleton component placed in a scene, `stageConfig`
// its one editor-set field (an asset reference to the catalogue). Until that base exists it is a
// plain object: constructing one registers it, and Instance() answers the most recently
// constructed one still alive.
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/config/StageLevelConfig.h"

namespace mc {

class StageLevelPrefab : public eng::Component {
 public:
  StageLevelPrefab();
  ~StageLevelPrefab();
  StageLevelPrefab(const StageLevelPrefab&) = delete;
  StageLevelPrefab& operator=(const StageLevelPrefab&) = delete;

  static StageLevelPrefab* Instance();

  std::shared_ptr<StageLevelConfig> stageConfig;
  // The asset key of the catalogue, read at creation when stageConfig is not set yet.
  std::string stageConfigKey = "StageLevelConfig";

  // The player's current zone, which the catalogue draws from. The progress record sits above
  // config, so app/ connects it; unset, the first zone.
  static inline std::function<MapType()> playerMapType;

  static void Reflect(eng::TypeBuilder<StageLevelPrefab>& b) { b.Field("stageConfig", &StageLevelPrefab::stageConfigKey); }
  void OnCreate() override;
};

}  // namespace mc
