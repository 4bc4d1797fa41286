#pragma once
// Placed in each level scene: tells the panel manager the level's UI scene, adds the stage the
// catalogue chooses (in the level "Main"), registers the level's templates with the level
// manager and sets the level's music.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/core/AsyncPrefabs.h"
#include "game/core/SceneType.h"

namespace mc {

class StageManager;

class LevelInitializer : public eng::Component {
 public:
  SceneType uiScene = SceneType::None;
  std::vector<AsyncPrefabInfo> asyncPrefabs;
  std::string bgm;

  static void Reflect(eng::TypeBuilder<LevelInitializer>& b) {
    b.Field("uiScene", &LevelInitializer::uiScene)
        .Field("asyncPrefabs", &LevelInitializer::asyncPrefabs)
        .Field("bgm", &LevelInitializer::bgm);
  }

  // What the level start tells the panel manager and the audio manager (their layers set these).
  static inline std::function<void(SceneType)> setUiScene;
  static inline std::function<void(const std::string&)> setBgm;
  // What it asks of the folders above core, which app/ connects: the stage template the catalogue
  // picks for the player's progress (empty: none), and the stage component of a loaded template
  // (null: it is no stage).
  static inline std::function<std::string()> chooseMainStage;
  static inline std::function<eng::Ref<StageManager>(eng::SceneObject*)> stageOf;

  void OnCreate() override;
  void CreatPrefab(const std::string& name, eng::SceneObject* obj, const std::any& parmas_);
  void CreatPrefabFaild(const std::string& name_);
};

}  // namespace mc
