#include "game/audio_fx/EffectPool.h"

namespace mc {

void EffectPool::CreateEffectPool(eng::SceneObject* template_, eng::Transform* parent, int n_) {
  (void)n_;
  if (!template_) return;
  effectPool = std::make_unique<SimpleMonoPool<EffectPs>>(
      template_, parent, [this](EffectPs* e) { InitEffect(e); }, PoolSize);
}

EffectPs* EffectPool::GetEffect() { return effectPool ? effectPool->Get() : nullptr; }

void EffectPool::PutEffect(EffectPs* eff) {
  if (effectPool && eff) effectPool->Put(eff, true);
}

void EffectPool::InitEffect(EffectPs* eff_) {
  eff_->Init();
  // Each play names the effect by its pool (see PlayEffect); room for the name now, not mid-race.
  eff_->effName.reserve(gameObject()->name.size());
}

}  // namespace mc
