/*
 * Carries a level from request to play. StartLevel resets the state and has LevelLoader load the
 * scene, level objects register their templates, and activation creates an instance of each.
 * LevelStartRoutine then holds LevelStartEvent back until as many answers as entries have come in
 * and _levelStartWaitCount is not above zero. Templates must be registered before activation,
 * because the keys to load are gathered there once.
 */
#include "game/core/LevelManager.h"

#include "game/core/Extend.h"
#include "game/core/Global.h"
#include "game/core/LevelLoader.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"

namespace mc {

void LevelManager::OnCreate() {
  ASingleton<LevelManager>::OnCreate();
  levelLoader = LevelLoader::Instance();
  if (levelLoader) {
    levelLoader->LevelStartLoadEvent.Subscribe(this, [] {});
    levelLoader->LevelLoadedEvent.Subscribe(this, [this] { OnLevelLoaded(); });
    levelLoader->LevelActivedEvent.Subscribe(this, [this] { OnLevelActived(); });
  }
}

void LevelManager::OnDestroyed() {
  ASingleton<LevelManager>::OnDestroyed();
  if (levelLoader) {
    levelLoader->LevelStartLoadEvent.Unsubscribe(this);
    levelLoader->LevelLoadedEvent.Unsubscribe(this);
    levelLoader->LevelActivedEvent.Unsubscribe(this);
  }
}

bool LevelManager::IsMainLevel() const { return CurLevel == Global::MAIN_LEVEL_NAME; }

// Failures count as answers too, so a missing template cannot hold the level: 3 registered, 2
// created and 1 failed gives 3 < 3, which is false. With no templates, 0 < 0 does not pause
// either.
bool LevelManager::LevelStartPaused() const {
  return _levelStartWaitCount > 0 || asyncLoadedNum < static_cast<int>(levelAsyncPrefabs.size());
}

// Has a meaning only once templates are registered: 1 answer of 4 gives 0.25.
float LevelManager::AsyncLoadingPct() const {
  return static_cast<float>(asyncLoadedNum) / static_cast<float>(levelAsyncPrefabs.size());
}

bool LevelManager::StartLevel(const std::string& name_, bool autoActive) {
  if (levelLoader && levelLoader->InLoading) {
    LogUtils::LogWarningFormat(
        "Call attempted to LoadLevel {0} while a level is already in the process of loading; ignoring the load "
        "request...",
        levelLoader->LoadingLevel());
    return false;
  }
  _isStart = false;
  _autoActive = autoActive;
  _newLevel = name_;
  _levelStartWaitCount = 0;
  levelAsyncPrefabs.clear();
  asyncLoadedNum = 0;
  // Ends a request or start routine left from an earlier call, which could otherwise raise events
  // for this level too early. It must come before StartRoutine, or it would stop the new request
  // as well.
  StopAllRoutines();
  StartRoutine(RequestRoutine());
  return true;
}

eng::Routine LevelManager::RequestRoutine() {
  co_await eng::WaitFrame{};
  StartLoadingNewLevelEvent.Raise(_newLevel);
  // Listeners of the event above get a frame to react before the scene load begins.
  co_await eng::WaitFrame{};
  if (levelLoader) levelLoader->LoadLevelAsync(_newLevel, _autoActive);
}

void LevelManager::RegisterLoadPrefabs(const std::vector<AsyncPrefabInfo>& prefabs,
                                       std::function<void(const std::string&, eng::SceneObject*, const std::any&)> success,
                                       std::function<void(const std::string&)> failure) {
  // Appends, so several callers can register for the same level; each entry keeps its own copy of
  // both callbacks.
  for (auto& p : prefabs) levelAsyncPrefabs.push_back({p.Name, success, failure});
}

void LevelManager::ActiveLevel() {
  // Passes only for a level still waiting: activation empties LoadingLevel and sets LevelActived.
  // The routine runs on the loader, so StopAllRoutines on this manager does not end it.
  if (levelLoader && !levelLoader->LoadingLevel().empty() && !levelLoader->LevelActived())
    levelLoader->StartRoutine(levelLoader->ActiveLevel());
}

void LevelManager::OnLevelLoaded() {
  CurLevel = _newLevel;
  LevelLoadedEvent.Raise();
  if (levelLoader && !levelLoader->AutoActive && _autoActive) levelLoader->StartRoutine(levelLoader->ActiveLevel());
}

void LevelManager::OnLevelActived() {
  ResourceManager* rm = ResourceManager::Instance();
  // Copy the keys: callbacks arrive on later frames, and a new start may clear the list.
  std::vector<std::string> keys;
  for (auto& p : levelAsyncPrefabs) keys.push_back(p.name);
  eng::Ref<LevelManager> self(this);
  for (auto& key : keys) {
    if (!rm) break;
    rm->CreatInstanceAsync(
        key, [self](eng::SceneObject* o, const std::any& param) { if (self) self->CreatPrefabSuccess(o, param); },
        [self](const std::string& k) { if (self) self->CreatPrefabFaild(k); });
  }
  _autoActive = false;
  StartRoutine(LevelStartRoutine());
}

void LevelManager::CreatPrefabSuccess(eng::SceneObject* obj, const std::any& parmas) {
  // Counted before the lookup, so an instance that matches no entry still moves the loading on.
  asyncLoadedNum += 1;
  std::string key = obj->name;
  const std::string suffix = Global::Clone_Str;
  // Entries are listed by template name, so "Coin(Clone)" is looked up as "Coin".
  if (auto at = key.find(suffix); at != std::string::npos) key.erase(at, suffix.size());
  const AsyncPrefabs& entry = Extend::Find(levelAsyncPrefabs, key);
  // An empty name marks a lookup that found nothing.
  if (entry.name.empty()) {
    LogUtils::LogWarningFormat("Creat prefab {0} success but not exists!!!", key);
    return;
  }
  if (entry.CreatSuccess) entry.CreatSuccess(key, obj, parmas);
}

void LevelManager::CreatPrefabFaild(const std::string& name) {
  asyncLoadedNum += 1;
  const AsyncPrefabs& entry = Extend::Find(levelAsyncPrefabs, name);
  if (entry.name.empty()) {
    LogUtils::LogWarningFormat("Creat prefab {0} Faild but not exists!!!", name);
    return;
  }
  if (entry.CreatFaild) entry.CreatFaild(name);
}

eng::Routine LevelManager::LevelStartRoutine() {
  co_await eng::WaitFrame{};
  _isStart = false;
  // Raised before the wait, while templates may still be loading; listeners that need them should
  // use LevelStartEvent.
  LevelPreStartEvent.Raise();
  while (LevelStartPaused()) co_await eng::WaitFrame{};
  co_await eng::WaitEndOfFrame{};
  // Set before the event, so its listeners already find the level started.
  _isStart = true;
  LevelStartEvent.Raise();
}

}  // namespace mc
