#pragma once
// One pooled particle effect: plays its particle system at a position and tells its owner, once,
// when the particles have stopped (or at once through StopEffect).
#include <functional>
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/core/IPool.h"

namespace mc {

class EffectPs : public eng::Component, public IPool {
 public:
  using Callback = std::function<void(const std::string&, EffectPs*)>;

  eng::Ref<eng::ParticleSystem> _ps;
  Callback _callBack;
  std::string effName;

  static void Reflect(eng::TypeBuilder<EffectPs>& b) { b.Field("_ps", &EffectPs::_ps); }

  eng::ParticleSystem* Particle() const { return _ps.get(); }

  // Finds the particle system (on this object, else below it) and has it report its stop here.
  void Init();
  void PlayEffect(const eng::Vec3& pos_, Callback cb_, const std::string& name_);
  // Hands the effect back now, particles and all (Recycle clears them).
  void StopEffect();
  void Recycle() override;

  void OnDestroyed() override;

 private:
  void Finished();
  eng::Ref<eng::ParticleSystem> subscribed_;
};

}  // namespace mc
