#pragma once
// The booster: ×1.3 speed for the configured time, riding on with the finger up. Starting one
// raises the bike nose-up behind the shield; when it runs out the bike settles back.
#include "engine/scene/Routine.h"

namespace mc {

class PlayerController;
class RiderEffects;

class RiderBooster {
 public:
  RiderBooster(PlayerController& rider, RiderEffects& effects) : rider_(rider), effects_(effects) {}

  // The booster clock, first thing every frame.
  void Update(float dt);
  // Starts a booster unless one is on.
  void Start();
  // How long a booster lasts.
  float BoosterTime() const;

 private:
  // Waits for the booster to run out, then lowers the bike and drops the shield.
  eng::Routine BoosterBuffOver();

  PlayerController& rider_;
  RiderEffects& effects_;
};

}  // namespace mc
