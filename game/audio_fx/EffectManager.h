#pragma once
// Pools of particle effects by template name: the first request for a name makes its pool (under
// a child object named after the key) and loads the template; later requests reuse it.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Mathf.h"
#include "game/audio_fx/EffectPool.h"
#include "game/core/ASingleton.h"

namespace mc {

class EffectManager : public ASingleton<EffectManager> {
 public:
  static constexpr const char* PoolSuffix = "_effectPool";

  bool preLoaded = false;
  std::vector<eng::Ref<eng::SceneObject>> effectObj;
  std::map<std::string, eng::Ref<EffectPool>> poolDic;

  // Plays the template with asset key name_ at pos_.
  void PlayEffect(const std::string& name_, const eng::Vec3& pos_);
  EffectPool* GetPool(const std::string& id_) const;
  // Returns ps_ to the pool under name_.
  void EffectCallback(const std::string& name_, EffectPs* ps_);
  void PreLoadeEffect();
  void CreateAllEffectPool() {}

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Play(EffectPool* pool, const std::string& key, const eng::Vec3& pos);
};

}  // namespace mc
