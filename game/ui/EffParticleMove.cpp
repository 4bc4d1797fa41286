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
  if (!target) return;
  // The target's world point, taken once more through its parent's transform: a target laid out
  // under a parent is reached where that parent's space puts it.
  endPos = target->position();
  if (const eng::Transform* parent = target->parent()) endPos = parent->TransformPoint(endPos);
}

void EffParticleMove::RePlay(eng::Vec2 pos_, std::function<void(EffParticleMove*)> cb_,
                             std::function<void(EffParticleMove*)> noParticles_) {
  gameObject()->SetActive(true);
  collect = false;
  transform()->SetLocalPosition(eng::Vec3(pos_.x, pos_.y, 0.f));
  callback = std::move(cb_);
  noParticles = std::move(noParticles_);
  delay = 0.5f;
  // A fresh burst each time: particles left at the target by the last run must not fly again.
  if (pSystem) {
    pSystem->Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    pSystem->Play();
  }
}

void EffParticleMove::OnLateUpdate() {
  if (!pSystem) return;
  const ParticleFlight::Step step = flight.Advance(*pSystem, endPos, world()->time().deltaTime, delay,
                                                   collect, eachDelay, eachCount, moveTime);
  if (step == ParticleFlight::Step::Flying) return;
  gameObject()->SetActive(false);
  auto& report = step == ParticleFlight::Step::Arrived ? callback : noParticles;
  if (report) {
    auto cb = report;  // the callback may start the effect again
    cb(this);
  }
}

}  // namespace mc
