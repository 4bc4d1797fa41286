/*
 * Each load or instancing call is passed to the asset system of the current world, and the outcome
 * comes back through callbacks. When that system is absent, the call fails at once through the
 * same failure path, so the failure callback can run before the call returns. That path logs the
 * key, then tells the caller. Start-up preloading has its own counter and flag, which end up set
 * on success and on failure alike.
 */
#include "game/core/ResourceManager.h"

#include "game/core/Global.h"

namespace mc {

// Looked up on each call rather than cached, so the result follows the current world; callers must
// handle null.
eng::Assets* ResourceManager::Sys() { return eng::Assets::Of(eng::World::Current()); }

void ResourceManager::OnCreate() {
  ASingleton<ResourceManager>::OnCreate();
  if (eng::Assets* a = Sys()) {
    // The handler captures this, so it must not outlive the manager; OnDestroyed clears it.
    // Subscribers hear of the error before it is logged.
    a->SetExceptionHandler([this](const std::string& op, const std::string& err) {
      AssetErrorEvent.Raise(op, err);
      LogUtils::LogErrorFormat("Asset operation {0} failed: {1}", op, err);
    });
  }
}

void ResourceManager::OnDestroyed() {
  ASingleton<ResourceManager>::OnDestroyed();
  if (eng::Assets* a = Sys()) a->SetExceptionHandler(nullptr);
}

// Shared end of the failed loads and instancings. The callback is optional, but the warning is
// logged either way.
void ResourceManager::Failed(const std::string& key, const std::function<void(const std::string&)>& faild) {
  LogUtils::LogWarningFormat("Instance {0} failed!", key);
  if (faild) faild(key);
}

void ResourceManager::LoadText(const std::string& name_, std::function<void(const std::string&)> success_,
                               std::function<void(const std::string&)> faild_) {
  eng::Assets* a = Sys();
  if (!a) return Failed(name_, faild_);
  a->LoadText(name_, std::move(success_), [this, faild_](const std::string& key, const std::string&) { Failed(key, faild_); });
}

void ResourceManager::CreatInstanceAsync(const std::string& name_,
                                         std::function<void(eng::SceneObject*, const std::any&)> success_,
                                         std::function<void(const std::string&)> faild_, std::any param_) {
  eng::Assets* a = Sys();
  if (!a) return Failed(name_, faild_);
  a->Instantiate(
      name_, nullptr, [success_, param_](eng::SceneObject* o) { if (success_) success_(o, param_); },
      [this, faild_](const std::string& key, const std::string&) { Failed(key, faild_); });
}

// Differs from the overload above in that the failure callback also receives param_, so a caller
// can tell which request failed.
void ResourceManager::CreatInstanceAsync(const std::string& name_, const eng::Vec3& pos_, const eng::Quat& rot,
                                         eng::Transform* parent,
                                         std::function<void(eng::SceneObject*, const std::any&)> success_,
                                         std::function<void(const std::string&, const std::any&)> faild_,
                                         std::any param_) {
  eng::Assets* a = Sys();
  // Adapts the two-argument callback to the one-argument form Failed expects, carrying param_
  // along.
  auto fail = [faild_, param_](const std::string& key) { if (faild_) faild_(key, param_); };
  if (!a) return Failed(name_, fail);
  a->Instantiate(
      name_, pos_, rot, parent, [success_, param_](eng::SceneObject* o) { if (success_) success_(o, param_); },
      [this, fail](const std::string& key, const std::string&) { Failed(key, fail); });
}

// Without an asset system there is no instance to release there, so the object is destroyed
// directly, and null is ignored.
void ResourceManager::DestroyInstance(eng::SceneObject* gameobj_) {
  if (eng::Assets* a = Sys()) a->ReleaseInstance(gameobj_);
  else if (gameobj_) eng::Destroy(gameobj_);
}

void ResourceManager::UnloadAsset(const std::string& key) {
  if (eng::Assets* a = Sys()) a->Release(key);
}

// Stops at zero, so an extra call cannot make the count negative. With one load pending, 1 becomes
// 0 and PreLoadFinish turns true.
void ResourceManager::CountDown() {
  waiteCount = waiteCount > 0 ? waiteCount - 1 : 0;
  if (waiteCount == 0) PreLoadFinish = true;
}

// The flag and count are reset before the load begins, because the load may end at once and its
// callback must find them ready.
void ResourceManager::PreLoads() {
  PreLoadFinish = false;
  waiteCount = 1;
  const std::string key = Global::PANLE_PREFAB_CONFIG;
  eng::Assets* a = Sys();
  // A failure also counts down, so code waiting on PreLoadFinish is not held up by a missing
  // configuration.
  auto failed = [this](const std::string& k, const std::string&) {
    LogUtils::LogErrorFormat("{0} load faild!!!", k);
    CountDown();
  };
  if (!a) return failed(key, "");
  a->LoadText(
      key,
      [this](const std::string& text) {
        // The sink gets the text before the countdown, so the panel configuration has been handed
        // over by the time PreLoadFinish is true.
        if (panelConfigSink) panelConfigSink(text);
        CountDown();
      },
      failed);
}

}  // namespace mc
