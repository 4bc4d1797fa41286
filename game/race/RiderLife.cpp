/*
 * Takes the rider out of the ride after a bump or a crash and brings it back. Both work through
 * flags that RiderMovement checks on each update: stop for a halt, life for a crash. Death first
 * fixes the save point from the current route index, then spends free revives before offered ones,
 * and the comeback itself goes through ReInit.
 */
#include "game/race/RiderLife.h"

#include <algorithm>

#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/RiderEngineSound.h"
#include "game/race/RiderMovement.h"
#include "game/save/PlayerManager.h"

namespace mc {
namespace {

constexpr float kHaltTime = 0.5f;
constexpr float kRespawnDelay = 2.f;
constexpr int kPointsBack = 15;
constexpr int kReviveBoxes = 5;

}  // namespace

void RiderLife::Halt() {
  PlayerController& r = rider_;
  r.moveVel = eng::Vector3::zero;
  r.stop = true;
  r.plusSpeedTimer = 0.f;
  r.PlayMotoEffect(false);
  // A second bump inside the half second restarts the wait, so the earlier timer cannot release
  // the rider too soon.
  haltTimer_.Cancel();
  r.AfterDelay(kHaltTime, haltTimer_, [](PlayerController& self) {
    self.stop = false;
    if (self.isMove) self.PlayMotoEffect(true);
  });
}

void RiderLife::SetSavePoint() {
  PlayerController& r = rider_;
  // Before the fifteenth point there is nothing 15 behind: the route's start serves.
  r.saveIndex = std::max(r.moveIndex - kPointsBack, 0);
  if (r.navPoints.empty()) {
    r.saveIndex = 0;
    r.savePoint = RiderMovement::Flat(r.transform()->localPosition());
    return;
  }
  // Keeps the index on the route: at moveIndex 40 the save index is 25, but on a route of 20
  // points it becomes 19.
  r.saveIndex = std::min(r.saveIndex, static_cast<int>(r.navPoints.size()) - 1);
  r.savePoint = RiderMovement::Flat(r.navPoints[static_cast<size_t>(r.saveIndex)]);
}

void RiderLife::Death() {
  PlayerController& r = rider_;
  SetSavePoint();
  r.life = false;
  r.isMove = false;
  r.moveVel = eng::Vector3::zero;
  sound_.Silence();
  r._reviveTimer.Cancel();
  r._reviveTimer.Drop();
  auto respawn = [](PlayerController& self) { self.ReInit(false); };
  // Every crash in a contest respawns.
  if (RaceHooks::CurStageType() == StageType::Contest) {
    r.AfterDelay(kRespawnDelay, r._reviveTimer, respawn);
    return;
  }
  // With one free and one offered revive left, the first crash respawns, the second brings the
  // offer and the third ends the race after 2 s.
  if (r.freeReviveNum > 0) {
    r.freeReviveNum -= 1;
    r.AfterDelay(kRespawnDelay, r._reviveTimer, respawn);
  } else if (r.adsReviveNum > 0) {
    // The HUD offers the video; its answer comes back as OnRevive or as the end of the race.
    r.adsReviveNum -= 1;
    if (r._pMgr) r._pMgr->DeathAdsLife();
  } else {
    r.AfterDelay(kRespawnDelay, r._reviveTimer, [](PlayerController&) {
      RaceHooks::PlaySound("lose");
      if (BattleManager* b = BattleManager::RawInstance()) b->GameOver(true);
    });
  }
}

void RiderLife::Revive() {
  rider_.ReInit(false);
  if (rider_.m_moto) rider_.m_moto->AddItem(ItemType::Box, kReviveBoxes);
}

}  // namespace mc
