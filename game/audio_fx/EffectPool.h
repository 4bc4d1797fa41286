#pragma once
// Owns the pool of one effect template. Effects are never destroyed: the pool grows to the most
// effects alive at once and is reused afterwards.
#include <memory>

#include "engine/scene/Component.h"
#include "game/audio_fx/EffectPs.h"
#include "game/core/SimpleMonoPool.h"

namespace mc {

class EffectPool : public eng::Component {
 public:
  static constexpr int PoolSize = 10;

  std::unique_ptr<SimpleMonoPool<EffectPs>> effectPool;

  // The pool is made with PoolSize effects whatever n_ says.
  void CreateEffectPool(eng::SceneObject* template_, eng::Transform* parent, int n_);
  // Null while the pool has no template yet.
  EffectPs* GetEffect();
  void PutEffect(EffectPs* eff);
  void InitEffect(EffectPs* eff_);
};

}  // namespace mc
