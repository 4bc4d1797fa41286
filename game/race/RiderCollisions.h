#pragma once
// What each tagged trigger the motorbike touches does to the rider: one table for contacts that
// begin and one for contacts that end, each row a tag and its handler. A touched object carries
// one tag, so at most one row applies.
#include <span>

#include "engine/scene/Mathf.h"

namespace eng {
class Collider;
}

namespace mc {

class PlayerController;

class RiderCollisions {
 public:
  explicit RiderCollisions(PlayerController& rider) : rider_(rider) {}

  void OnEnter(eng::Collider* other);
  void OnExit(eng::Collider* other);

 private:
  using Handler = void (RiderCollisions::*)(eng::Collider& other);
  struct Row {
    const char* tag;
    Handler handle;
  };
  static const Row kEnterRows[];
  static const Row kExitRows[];
  void Dispatch(std::span<const Row> rows, eng::Collider* other);

  void PickUpBox(eng::Collider& other);
  void PassBoxPoint(eng::Collider& other);
  void ReachFinish(eng::Collider& other);
  void HitEnemy(eng::Collider& other);
  void PickUpMoneyStack(eng::Collider& other);
  void PickUpMoneyBall(eng::Collider& other);
  void HitObstacle(eng::Collider& other);
  void HitPedestrian(eng::Collider& other);
  void HitAnimal(eng::Collider& other);
  void HitBall(eng::Collider& other);
  void EnterAnimalArea(eng::Collider& other);
  void FallThroughPlank(eng::Collider& other);
  void LeaveBoosterPad(eng::Collider& other);
  void LeavePlank(eng::Collider& other);

  // A pedestrian, animal or ball: "Dead" goes to it; while alive it halts the rider and knocks
  // the cargo off toward it, unless the booster is on.
  void HitLivingHazard(eng::Collider& other, bool solidAfter);
  void Vibrate();
  // Where money effects of a pickup go: the bike's cargo mount, else the rider.
  eng::Vec3 CargoMountPosition() const;

  PlayerController& rider_;
};

}  // namespace mc
