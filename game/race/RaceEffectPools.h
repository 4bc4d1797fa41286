#pragma once
// The race's named effect pools for BattleManager: one EffectPool per effect template, on a child object
// named after the template + "Pool" (the pool's key), and the pooled effects played from them, now or
// spread over scaled time.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace eng {
class SceneObject;
class Transform;
class World;
}  // namespace eng

namespace mc {

class EffectPool;
class EffectPs;

class RaceEffectPools {
 public:
  using Templates = std::map<std::string, eng::Ref<eng::SceneObject>>;
  using PoolsByKey = std::map<std::string, eng::Ref<EffectPool>>;

  // The maps are BattleManager's effectPrefabDic and effectPoolDic.
  RaceEffectPools(Templates& templates, PoolsByKey& poolsByKey)
      : templates_(templates), poolsByKey_(poolsByKey) {}

  // One pool per template, each on its own object under `parent`.
  void Build(const std::vector<eng::Ref<eng::SceneObject>>& prefabs, eng::World& world,
             eng::Transform* parent);
  // Plays the effect `name` `count` times at `point`, the i-th after i × `delay` seconds of scaled time.
  void Play(const std::string& name, const eng::Vec3& point, int count, float delay);
  // Returns a finished effect to the pool of key `key`, if there is one.
  void Put(const std::string& key, EffectPs* effect);

 private:
  static void PlayPooled(EffectPool& pool, const eng::Vec3& point);

  Templates& templates_;
  PoolsByKey& poolsByKey_;
  // By template name, so playing needs no key string built.
  std::map<std::string, eng::Ref<EffectPool>, std::less<>> byTemplate_;
};

}  // namespace mc
