/*
 * Registers the level's templates with LevelManager, which must happen before activation starts
 * the loads; each result comes back by name to CreatPrefab or CreatPrefabFaild. The static hooks
 * it calls are optional, and an unset one is skipped.
 */
#include "game/core/LevelInitializer.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"

namespace mc {

void LevelInitializer::OnCreate() {
  if (setUiScene) setUiScene(uiScene);
  // The chosen stage has to join the list before the registration below, or it would not be
  // loaded.
  if (uiScene == SceneType::Main && chooseMainStage) {
    std::string stage = chooseMainStage();
    if (stage.empty())
      LogUtils::LogError("LevelInitializer: the stage catalogue chose no stage for this level");
    else
      asyncPrefabs.push_back({std::move(stage), eng::Vec3(0.f)});
  }
  // The callbacks can arrive after this component is gone, so they test a Ref first.
  eng::Ref<LevelInitializer> self(this);
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->RegisterLoadPrefabs(
        asyncPrefabs,
        [self](const std::string& name, eng::SceneObject* obj, const std::any& p) { if (self) self->CreatPrefab(name, obj, p); },
        [self](const std::string& name) { if (self) self->CreatPrefabFaild(name); });
  }
  if (setBgm) setBgm(bgm);
}

void LevelInitializer::CreatPrefab(const std::string& name, eng::SceneObject* obj, const std::any&) {
  GameManager* gm = GameManager::Instance();
  for (auto& entry : asyncPrefabs) {
    if (entry.Name != name) continue;
    obj->transform()->SetLocalPosition(entry.Pos);
    eng::Ref<StageManager> stage = stageOf ? stageOf(obj) : nullptr;
    // The first stage to arrive becomes current; while it is set, later ones are only positioned.
    if (stage && gm && !gm->curStageObj) {
      gm->curStageObj = obj;
      gm->curStageData = stage;
    }
  }
}

void LevelInitializer::CreatPrefabFaild(const std::string& name_) { LogUtils::Log(name_); }

}  // namespace mc
