/*
 * Swaps the bike at once and seats its rider body later, when an asynchronous load finishes.
 * SetMoto removes the old bike, builds and parents the new one, asks LoadCharacter for the body
 * and ties the contact events to the rider. The bike pointer lives in PlayerController and is null
 * after a failed swap, so its users have to test it.
 */
#include "game/race/RiderAppearance.h"

#include <any>

#include "engine/scene/World.h"
#include "game/config/SkinConfigContainer.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/save/PlayerManager.h"

namespace mc {

void RiderAppearance::Unhook() {
  if (!rider_.m_moto) return;
  rider_.m_moto->ColliderEvent.Unsubscribe(&rider_);
  rider_.m_moto->ColliderExitEvent.Unsubscribe(&rider_);
}

void RiderAppearance::SetMoto() {
  PlayerController& r = rider_;
  if (r.m_moto) {
    // Unsubscribed before the destroy, so the outgoing bike can no longer call into the rider.
    Unhook();
    r.world()->Destroy(r.m_moto->gameObject());
    r.m_moto = nullptr;
  }
  const int motoId = r._pMgr ? r._pMgr->cache.curMotoSkinId : 1;
  eng::SceneObject* bike = RaceHooks::GetMotoSkinObj(motoId);
  r.m_moto = bike ? bike->GetComponent<MotoScript>() : nullptr;
  if (!r.m_moto) {
    LogUtils::LogErrorFormat("PlayerController: no motorbike for skin {0}", motoId);
    // An object without a MotoScript is removed again instead of staying in the world, and m_moto
    // remains null.
    if (bike) r.world()->Destroy(bike);
    return;
  }
  bike->transform()->SetParent(r.transform(), false);
  LoadCharacter(r._pMgr ? r._pMgr->cache.curSkinId : 1, false);
  r.m_moto->Reset();
  r.m_moto->SetCharaData(r.contestCharaData);
  r.m_moto->ColliderEvent.Subscribe(&r, [&r](eng::Collider* c) { r.OnCollider(c); });
  r.m_moto->ColliderExitEvent.Subscribe(&r, [&r](eng::Collider* c) { r.OnColliderExit(c); });
  r.brakePoint = r.m_moto->brakePoint;
}

void RiderAppearance::LoadCharacter(int skinId, bool reportNull) {
  const SkinConfigBean* row = rider_.skinConfig ? rider_.skinConfig->GetById(skinId) : nullptr;
  if (!row) {
    LogUtils::LogErrorFormat("PlayerController: no character skin {0}", skinId);
    return;
  }
  // The load can outlive the rider, so the callback holds a Ref it can test instead of a plain
  // reference.
  eng::Ref<PlayerController> self(&rider_);
  ResourceManager::Instance()->CreatInstanceAsync(
      row->prefabName,
      [self, reportNull](eng::SceneObject* obj, const std::any&) {
        if (!obj) {
          if (reportNull) LogUtils::LogError("PlayerController: skin obj is null");
          return;
        }
        // The bike may have been replaced while the body was loading.
        if (!self || !self->m_moto) {
          eng::Destroy(obj);
          return;
        }
        self->m_moto->SetDriver(obj);
      },
      nullptr);
}

}  // namespace mc
