/*
 * Turns a request for an effect by name into a pooled particle effect at a position. PlayEffect
 * finds or creates the pool, Play takes an effect from it, and the effect's callback returns it
 * through EffectCallback. The pool key travels with the effect as its name, which is how the
 * callback finds the right pool again.
 */
#include "game/audio_fx/EffectManager.h"

#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"

namespace mc {

void EffectManager::OnCreate() {
  ASingleton<EffectManager>::OnCreate();
  poolDic.clear();
  LevelManager::preloadMainEffects = [] {
    if (EffectManager* m = EffectManager::Instance()) m->PreLoadeEffect();
  };
}

void EffectManager::OnDestroyed() {
  ASingleton<EffectManager>::OnDestroyed();
  LevelManager::preloadMainEffects = nullptr;
}

void EffectManager::PreLoadeEffect() {
  if (!preLoaded) preLoaded = true;
}

EffectPool* EffectManager::GetPool(const std::string& id_) const {
  auto it = poolDic.find(id_);
  return it == poolDic.end() ? nullptr : it->second.get();
}

void EffectManager::Play(EffectPool* pool, const std::string& key, const eng::Vec3& pos) {
  // A pool whose template is still loading plays nothing.
  EffectPs* eff = pool ? pool->GetEffect() : nullptr;
  if (!eff) return;
  eng::Ref<EffectManager> self(this);
  eff->PlayEffect(
      pos,
      [self](const std::string& name, EffectPs* ps) {
        if (self) self->EffectCallback(name, ps);
      },
      key);
}

void EffectManager::PlayEffect(const std::string& name_, const eng::Vec3& pos_) {
  // The key, not the plain name, indexes poolDic: "Spark" becomes "Spark_effectPool". GetPool and
  // EffectCallback expect this form.
  const std::string key = name_ + PoolSuffix;
  if (EffectPool* pool = GetPool(key)) return Play(pool, key, pos_);

  eng::SceneObject* holder = world()->CreateObject(key, transform());
  EffectPool* pool = holder->AddComponent<EffectPool>();
  // Entered before the load starts, so a second request during loading finds this pool and does
  // not load the template again; that request plays nothing.
  poolDic[key] = pool;
  ResourceManager* rm = ResourceManager::Instance();
  if (!rm) return;
  eng::Ref<EffectManager> self(this);
  eng::Ref<EffectPool> poolRef(pool);
  rm->LoadAsset<eng::SceneObject>(
      name_,
      [self, poolRef, key, pos_](eng::SceneObject* t, const std::any&) {
        // Either the manager or the pool's object may have been destroyed during the load.
        if (!self || !poolRef) return;
        poolRef->CreateEffectPool(t, poolRef->transform(), EffectPool::PoolSize);
        self->Play(poolRef.get(), key, pos_);
      },
      [](const std::string& k) { LogUtils::LogErrorFormat("Effect {0} load faild!", k); });
}

void EffectManager::EffectCallback(const std::string& name_, EffectPs* ps_) {
  EffectPool* pool = GetPool(name_);
  if (!pool) {
    LogUtils::LogErrorFormat("没有找到名为:{0}的特效对象池！", name_);
    return;
  }
  pool->PutEffect(ps_);
}

}  // namespace mc
