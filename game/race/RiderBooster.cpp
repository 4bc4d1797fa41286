/*
 * Runs the booster as a flag and a countdown, both kept in PlayerController. Start sets the flag
 * and raises the bike, Update counts down and clears the flag, and the BoosterBuffOver routine
 * watches the flag to undo the pose and the shield.
 */
#include "game/race/RiderBooster.h"

#include "engine/anim/Tweens.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/RiderEffects.h"

namespace mc {
namespace {

// Without the global table a booster would end the frame it starts.
constexpr float kFallbackBoosterTime = 3.f;
// The bike's pose while boosted: lifted and nose-up; and at rest.
constexpr float kLiftHeight = 0.2f;
constexpr float kLiftTime = 0.1f;
constexpr float kTiltTime = 0.3f;
// Both poses keep the same -180 turn about y, so the tween between them changes only the pitch.
const eng::Vec3 kBoostedTilt{25.f, -180.f, 0.f};
const eng::Vec3 kRestTilt{0.f, -180.f, 0.f};

}  // namespace

float RiderBooster::BoosterTime() const {
  return rider_.globalConfig ? rider_.globalConfig->BoosterTime : kFallbackBoosterTime;
}

void RiderBooster::Update(float dt) {
  if (!rider_.booster) return;
  rider_.boosterTimer -= dt;
  if (rider_.boosterTimer <= 0.f) {
    rider_.booster = false;
    // Refilled on expiry for the next booster, because Start does not set the timer.
    rider_.boosterTimer = BoosterTime();
  }
}

void RiderBooster::Start() {
  PlayerController& r = rider_;
  if (r.booster) return;
  r.booster = true;
  effects_.ShowShield(true);
  r.PlayerBoosterEvent.Raise();
  if (r.m_moto) {
    eng::Tweens::MoveY(r.m_moto->transform(), kLiftHeight, kLiftTime);
    eng::Ref<PlayerController> self(&r);
    // The wait begins once the tilt is complete, so the settling tweens never compete with this
    // one.
    eng::Tweens::LocalRotate(r.m_moto->transform(), kBoostedTilt, kTiltTime).OnComplete([self, this] {
      if (self) self->StartRoutine(BoosterBuffOver());
    });
  }
  RaceHooks::PlaySound("speed");
  RaceHooks::PlaySound("boost-SBA");
}

eng::Routine RiderBooster::BoosterBuffOver() {
  while (rider_.booster) co_await eng::WaitFrame{};
  effects_.ShowShield(false);
  // Read after the wait, since the bike may have been replaced or removed meanwhile.
  if (MotoScript* moto = rider_.m_moto.get()) {
    eng::Tweens::MoveY(moto->transform(), 0.f, kLiftTime);
    eng::Tweens::LocalRotate(moto->transform(), kRestTilt, kTiltTime);
  }
}

}  // namespace mc
