#include "game/race/RaceEffectPools.h"

#include "engine/scene/World.h"
#include "game/audio_fx/EffectPool.h"
#include "game/audio_fx/EffectPs.h"
#include "game/core/LogUtils.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"

namespace mc {
namespace {

constexpr const char* kPoolSuffix = "Pool";

}  // namespace

void RaceEffectPools::Build(const std::vector<eng::Ref<eng::SceneObject>>& prefabs, eng::World& world,
                            eng::Transform* parent) {
  for (auto& proto : prefabs) {
    if (!proto) continue;
    templates_[proto->name] = proto;
    eng::SceneObject* holder = world.CreateObject(proto->name + kPoolSuffix, parent);
    EffectPool* pool = holder->AddComponent<EffectPool>();
    pool->CreateEffectPool(proto.get(), holder->transform(), EffectPool::PoolSize);
    poolsByKey_[holder->name] = pool;
    byTemplate_[proto->name] = pool;
  }
}

// Effects are played on every pickup: this path builds no strings and no heap-held callbacks.
void RaceEffectPools::Play(const std::string& name, const eng::Vec3& point, int count, float delay) {
  auto it = byTemplate_.find(name);
  if (it == byTemplate_.end() || !it->second) {
    LogUtils::LogWarning("没有名为" + name + kPoolSuffix + "的池子");
    return;
  }
  eng::Ref<EffectPool> pool = it->second;
  TimerEventMgr* timers = TimerEventMgr::Instance();
  for (int i = 0; i < count; ++i) {
    const float after = static_cast<float>(i) * delay;
    if (after <= 0.f || !timers) {
      PlayPooled(*pool, point);
    } else {
      timers->Add(
          after,
          [pool, point] {
            if (pool) PlayPooled(*pool, point);
          },
          TimeType::Scaled);
    }
  }
}

void RaceEffectPools::PlayPooled(EffectPool& pool, const eng::Vec3& point) {
  EffectPs* eff = pool.GetEffect();
  if (!eff) return;
  // The pool's object is named by its key, so the effect comes back to the pool it left, through the
  // manager of the run it finishes in.
  eff->PlayEffect(
      point,
      [](const std::string& name, EffectPs* ps) {
        if (BattleManager* b = BattleManager::RawInstance()) b->PutEffect(name, ps);
      },
      pool.gameObject()->name);
}

void RaceEffectPools::Put(const std::string& key, EffectPs* effect) {
  auto it = poolsByKey_.find(key);
  if (it != poolsByKey_.end() && it->second) it->second->PutEffect(effect);
}

}  // namespace mc
