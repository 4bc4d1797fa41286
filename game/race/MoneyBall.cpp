#include "game/race/MoneyBall.h"

#include "engine/scene/Time.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/race/BattleManager.h"
#include "game/race/RaceHooks.h"

namespace mc {

void MoneyBall::OnFirstFrame() {
  if (!ball || !moveTarget) {
    LogUtils::LogErrorFormat("MoneyBall {0}: ball or moveTarget is not set", gameObject()->name);
    return;
  }
  startPos = ball->localPosition();
  endPoint = moveTarget->localPosition() + eng::Vec3(0.f, 1.f, 0.f);
  vel = endPoint - startPos;
}

void MoneyBall::OnLateUpdate() {
  // A collected ball (the rider switches it off) neither rolls on nor bursts money out of thin air.
  if (!ball || !ball->gameObject()->activeInHierarchy()) return;
  // Still on the start screen: the ball waits for the first touch.
  if (BattleManager* bm = BattleManager::RawInstance(); bm && bm->GameReading()) return;
  const float dt = eng::Time::deltaTime();
  if (moving) {
    ball->SetLocalPosition(ball->localPosition() + eng::Vector3::Normalized(vel) * dt * speed);
    ball->Rotate(eng::Vec3(0.f, 0.f, -speed),
                 true);  // about the world back axis, in place
    effTimer += dt;
    if (effTimer >= effInterval) {
      RaceHooks::PlayEffect(Global::EFF_MONEY_EXPLOSION, ball->position(), 1, 0.f);
      effTimer = 0.f;
    }
    if (eng::Vector3::Distance(ball->localPosition(), endPoint) <= 0.5f) ball->SetLocalPosition(startPos);
  }
  if (delytimer <= dely) {
    delytimer += dt;
    if (delytimer >= dely) moving = true;
  }
}

}  // namespace mc
