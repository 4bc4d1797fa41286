#pragma once
// Reward particles: after a short wait the particles of pSystem fly, group by group, to the
// target, and the callback hears when the last one has arrived (screens pay out then).
#include <functional>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/core/IPool.h"
#include "game/ui/ParticleFlight.h"

namespace mc {

class EffParticleMove : public eng::Component, public IPool {
 public:
  eng::Ref<eng::ParticleSystem> pSystem;
  eng::Ref<eng::Transform> target;
  float delay = 0.5f;
  float moveTime = 0.5f;
  int eachCount = 5;
  float eachDelay = 0.1f;

  static void Reflect(eng::TypeBuilder<EffParticleMove>& b) {
    b.Field("pSystem", &EffParticleMove::pSystem)
        .Field("target", &EffParticleMove::target)
        .Field("delay", &EffParticleMove::delay)
        .Field("moveTime", &EffParticleMove::moveTime)
        .Field("eachCount", &EffParticleMove::eachCount)
        .Field("eachDelay", &EffParticleMove::eachDelay);
  }

  // Starts the effect at a local position; cb_ replaces any earlier callback, which is dropped.
  // A burst with no live particle never arrives: cb_ is not called, noParticles_ is (a payout
  // waiting on the arrival passes it too, so that nothing earned is lost).
  void RePlay(eng::Vec2 pos_, std::function<void(EffParticleMove*)> cb_,
              std::function<void(EffParticleMove*)> noParticles_ = {});
  // Replaces the target; the end point taken at creation stays.
  void Init(eng::Transform* target_) { target = target_; }
  void Recycle() override {}

  bool Collected() const { return collect; }
  const eng::Vec3& EndPos() const { return endPos; }
  const ParticleFlight& Flight() const { return flight; }

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  ParticleFlight flight;
  eng::Vec3 endPos{0.f};
  bool collect = false;
  std::function<void(EffParticleMove*)> callback;
  std::function<void(EffParticleMove*)> noParticles;
};

}  // namespace mc
