#pragma once
// A lane of cars crossing the road: maxCar cars spaced evenly from the start point, driving to the
// end point and put back at the start, until the player's rider sends "StopLoop"; then each car
// finishes its run and is parked. A car close behind another slows down.
//
// The lane is the autoplay rider's probe for its crossing: a point of the road is dangerous while
// a car is predicted near it.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/hazards/CarEnemy.h"
#include "game/race/HazardProbe.h"

namespace mc {

class CarLane : public eng::Component, public HazardProbe {
 public:
  // Two cars nearer than this: the one behind slows.
  static constexpr float CloseDistance = 5.f;

  eng::Ref<eng::SceneObject> carPrefab;
  int maxCar = 0;
  eng::Ref<eng::Transform> startPoint;  // children of the lane, read in its space
  eng::Ref<eng::Transform> endPoint;
  float speed = 0.f;
  std::vector<eng::Ref<CarEnemy>> carList;
  bool loop = true;
  float hitRadius = 2.8f;  // how near a car's centre the bike is hit

  static void Reflect(eng::TypeBuilder<CarLane>& b) {
    b.Field("carPrefab", &CarLane::carPrefab)
        .Field("maxCar", &CarLane::maxCar)
        .Field("startPoint", &CarLane::startPoint)
        .Field("endPoint", &CarLane::endPoint)
        .Field("speed", &CarLane::speed)
        .Field("hitRadius", &CarLane::hitRadius);
  }

  void StopLoop() { loop = false; }

  eng::Vec3 ProbeCenter() const override;
  float ProbeReach() const override;
  bool Dangerous(const eng::Vec3& point, float from, float to) const override;
  bool Covers(const eng::Vec3& point) const override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateUpdate() override;
  void OnDestroyed() override;

 private:
  void CloseCarCheck();
  void SlowIfClose(CarEnemy& behind, CarEnemy& ahead);
};

}  // namespace mc
