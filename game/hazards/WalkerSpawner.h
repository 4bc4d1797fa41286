#pragma once
// What the three crossing spawners share: crossers sent in waves across the road between two
// scattered end points, relaunched when they arrive while the spawner loops, until the player's
// rider sends "StopLoop". The crossers a spawner will send are made, asleep, when the stage loads,
// so a wave during the race only wakes one (nothing is built while riding).
//
// It is also the autoplay rider's probe for its crossing: a point of the road is dangerous while a
// live crosser is predicted near it.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "game/hazards/Crosser.h"
#include "game/race/HazardProbe.h"

namespace mc {

class WalkerSpawner : public eng::Component, public HazardProbe {
 public:
  float createInterval = 2.f;  // seconds between two waves
  float rage = 5.f;            // radius of the scatter disc around each end point
  bool loop = true;
  float hitRadius = 1.6f;      // how near a crosser's centre the bike is hit

  static void Reflect(eng::TypeBuilder<WalkerSpawner>& b) {
    b.Field("createInterval", &WalkerSpawner::createInterval)
        .Field("rage", &WalkerSpawner::rage)
        .Field("hitRadius", &WalkerSpawner::hitRadius);
  }

  void StopLoop() { loop = false; }
  // A uniformly random point of the scatter disc around pos.
  eng::Vec3 GetPoint(const eng::Vec3& pos);

  eng::Vec3 ProbeCenter() const override;
  float ProbeReach() const override;
  bool Dangerous(const eng::Vec3& point, float from, float to) const override;
  bool Covers(const eng::Vec3& point) const override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 protected:
  // The spawner's own fields under their own names.
  virtual eng::Transform* FromPoint() const = 0;  // left / start
  virtual eng::Transform* ToPoint() const = 0;    // right / end
  virtual int TotalCount() const = 0;
  virtual const eng::SceneObject* PickTemplate() = 0;
  virtual float PickSpeed() = 0;
  virtual int WaveSize(int remaining) = 0;
  // Walkers are made and then parented; balls are made under the spawner.
  virtual bool MadeUnderSpawner() const { return false; }
  virtual std::vector<eng::Ref<Crosser>>& Crossers() = 0;

  eng::Routine CreateWaves();
  void Launch(Crosser& c);

 private:
  std::vector<eng::Ref<Crosser>> spare_;  // made at load, not yet sent
};

}  // namespace mc
