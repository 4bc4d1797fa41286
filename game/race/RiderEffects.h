#pragma once
// The rider's particle effects: the brake streak left behind on a release (pooled copies of the
// brakeLine template, which follow the bike's brake point while it rolls to a stop), the booster
// shield and the two upgrade effects.
#include "engine/scene/Handle.h"

namespace eng {
class ParticleSystem;
class SceneObject;
}  // namespace eng

namespace mc {

class EffectPs;
class PlayerController;

class RiderEffects {
 public:
  static constexpr int BrakePoolSize = 10;

  explicit RiderEffects(PlayerController& rider) : rider_(rider) {}

  // At creation: the upgrade effects wait hidden, the shield and upgrades get their particle room,
  // and the brake pool is made up front, so no brake builds anything while riding.
  void Create();
  void Destroy();

  // A brake streak at the brake point (the release of the finger).
  void PlayBrake();
  // Keeps the latest streak under the bike while it rolls out, finger up and alive.
  void FollowBrakePoint();
  // The latest streak goes back to the pool now (a new life starts clean).
  void ReturnBrake();

  void ShowShield(bool on);
  // Plays an upgrade effect half a unit above the rider; it hides itself when it has stopped.
  void PlayUpgrade(eng::ParticleSystem* ps);

 private:
  void BrakeDone(EffectPs* eff);

  PlayerController& rider_;
  eng::Ref<eng::SceneObject> brakeRoot_;  // parent of the pooled brake copies
  bool brakeOut_ = false;                 // curBrakeEffect is playing, not back in the pool
};

}  // namespace mc
