#pragma once
// Runs the start of a level: announces it, has the loader load its scene, instances the
// templates the level registered, waits for them and for every pause, then announces the start.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/core/ASingleton.h"
#include "game/core/AsyncPrefabs.h"

namespace mc {

class LevelLoader;

class LevelManager : public ASingleton<LevelManager> {
 public:
  eng::Event<const std::string&> StartLoadingNewLevelEvent;
  eng::Event<> LevelLoadedEvent;
  eng::Event<> LevelPreStartEvent;
  eng::Event<> LevelStartEvent;
  std::string CurLevel;

  // Preloads the effects of the level "Main" (the effect manager sets it).
  static inline std::function<void()> preloadMainEffects;

  bool IsMainLevel() const;
  bool LevelIsStart() const { return _isStart; }
  bool LevelStartPaused() const;
  float AsyncLoadingPct() const;
  const std::string& NewLevel() const { return _newLevel; }

  bool StartLevel(const std::string& name_, bool autoActive);
  void RegisterLoadPrefabs(const std::vector<AsyncPrefabInfo>& prefabs,
                           std::function<void(const std::string&, eng::SceneObject*, const std::any&)> success,
                           std::function<void(const std::string&)> failure);
  void PauseLevelStart() { _levelStartWaitCount += 1; }
  void ResumeLevelStart() { _levelStartWaitCount = _levelStartWaitCount > 0 ? _levelStartWaitCount - 1 : 0; }
  void ActiveLevel();
  void CreatPrefabSuccess(eng::SceneObject* obj, const std::any& parmas);
  void CreatPrefabFaild(const std::string& name);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  eng::Routine RequestRoutine();
  eng::Routine LevelStartRoutine();
  void OnLevelLoaded();
  void OnLevelActived();

  std::string _newLevel;
  bool _autoActive = false;
  eng::Ref<LevelLoader> levelLoader;
  bool _isStart = false;
  int _levelStartWaitCount = 0;
  std::vector<AsyncPrefabs> levelAsyncPrefabs;
  int asyncLoadedNum = 0;
};

}  // namespace mc
