#pragma once
// Loading and instancing by asset key with success and failure callbacks, the asset system's
// exceptions forwarded to subscribers, and the start-up preload of the panel configuration.
#include <any>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/Event.h"
#include "game/core/ASingleton.h"
#include "game/core/LogUtils.h"

namespace mc {

class ResourceManager : public ASingleton<ResourceManager> {
 public:
  bool PreLoadFinish = false;
  // (operation name, error text)
  eng::Event<const std::string&, const std::string&> AssetErrorEvent;
  int waiteCount = 0;

  // Hands the loaded panel configuration text to the panel manager (set by the UI layer).
  static inline std::function<void(const std::string& json)> panelConfigSink;

  template <class T>
  void LoadAsset(const std::string& name_, std::function<void(T*, const std::any&)> success_,
                 std::function<void(const std::string&)> faild_, std::any param_ = {}) {
    eng::Assets* a = Sys();
    if (!a) return Failed(name_, faild_);
    a->LoadAsset<T>(
        name_, [success_, param_](T* t) { if (success_) success_(t, param_); },
        [this, faild_](const std::string& key, const std::string&) { Failed(key, faild_); });
  }
  void LoadText(const std::string& name_, std::function<void(const std::string&)> success_,
                std::function<void(const std::string&)> faild_);
  void CreatInstanceAsync(const std::string& name_, std::function<void(eng::SceneObject*, const std::any&)> success_,
                          std::function<void(const std::string&)> faild_, std::any param_ = {});
  void CreatInstanceAsync(const std::string& name_, const eng::Vec3& pos_, const eng::Quat& rot, eng::Transform* parent,
                          std::function<void(eng::SceneObject*, const std::any&)> success_,
                          std::function<void(const std::string&, const std::any&)> faild_, std::any param_ = {});
  void DestroyInstance(eng::SceneObject* gameobj_);
  void UnloadAsset(const std::string& key);
  void PreLoads();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  static eng::Assets* Sys();
  void Failed(const std::string& key, const std::function<void(const std::string&)>& faild);
  void CountDown();
};

}  // namespace mc
