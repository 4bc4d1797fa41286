#pragma once
// A rotating irrigation arm over the road. Its pieces carry the "Obstacle" tag: one the rider
// runs into breaks off (its broken version drops off the arm, gone after 2 s) and never comes back.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/hazards/OIData.h"
#include "game/race/HazardProbe.h"
#include "game/race/TimerHandle.h"

namespace mc {

class BattleManager;

class ObstacleIrrigationOpti : public eng::Component, public HazardProbe {
 public:
  static constexpr float BrokenShownFor = 2.f;
  // Physics steps per second of game time.
  static constexpr float StepsPerSecond = 50.f;

  enum class RotateDirection { left = 0, right = 1 };

  eng::Ref<eng::Transform> rotationMain;
  RotateDirection rotateDire = RotateDirection::right;
  float rotateSpeed = 1.f;  // degrees per physics step
  std::vector<eng::Ref<eng::SceneObject>> intacts;
  std::vector<eng::Ref<eng::SceneObject>> brokens;
  std::map<std::string, OIData, std::less<>> list;
  std::vector<TimerHandle> timeEvents;
  BattleManager* btlMgr = nullptr;
  eng::Vec3 direction{0.f, 1.f, 0.f};
  float hitRadius = 1.5f;  // how near a piece's centre the bike is hit, for the look-ahead

  static void Reflect(eng::TypeBuilder<ObstacleIrrigationOpti>& b) {
    b.Field("rotationMain", &ObstacleIrrigationOpti::rotationMain)
        .Field("rotateDire", &ObstacleIrrigationOpti::rotateDire)
        .Field("rotateSpeed", &ObstacleIrrigationOpti::rotateSpeed)
        .Field("intacts", &ObstacleIrrigationOpti::intacts)
        .Field("brokens", &ObstacleIrrigationOpti::brokens)
        .Field("hitRadius", &ObstacleIrrigationOpti::hitRadius);
  }

  void OnOptiCollider(std::string_view name_);

  eng::Vec3 ProbeCenter() const override;
  float ProbeReach() const override;
  bool Dangerous(const eng::Vec3& point, float from, float to) const override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;
};

}  // namespace mc
