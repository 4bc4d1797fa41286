#include "game/ui/EffParticleMove.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"

namespace mc {

void EffParticleMove::OnCreate() {
  if (!pSystem) {
    LogUtils::LogError("ParticleSystem can not null!!!");
    gameObject()->SetActive(false);
    return;
  }
  collect = false;
  if (target) endPos = target->position();
}

void EffParticleMove::RePlay(eng::Vec2 pos_, std::function<void(EffParticleMove*)> cb_) {
  gameObject()->SetActive(true);
  collect = false;
  transform()->SetLocalPosition(eng::Vec3(pos_.x, pos_.y, 0.f));
  callback = std::move(cb_);
  delay = 0.5f;
  // A fresh burst each time: particles left at the target by the last run must not fly again.
  if (pSystem) {
    pSystem->Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    pSystem->Play();
  }
}

void EffParticleMove::OnLateUpdate() {
  if (!pSystem) return;
  const float dt = world()->time().deltaTime;
  if (!collect) {
    delay -= dt;
    if (delay > 0) return;
    if (!flight.Collect(*pSystem, eachDelay, eachCount)) {
      LogUtils::LogWarning("collect particles count is zero!");
      gameObject()->SetActive(false);
      return;
    }
    collect = true;
    return;
  }
  if (!flight.Move(*pSystem, endPos, dt, moveTime)) return;
  collect = false;
  gameObject()->SetActive(false);
  if (callback) {
    auto cb = callback;
    cb(this);
  }
}

}  // namespace mc
