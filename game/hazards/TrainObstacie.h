#pragma once
// A train crossing with lights: green while it waits `delyTime`, red while a train runs along the
// crossing's local x from startAndEnd.x to startAndEnd.y; then it is put back and waits again. The
// carriages carry the crash tag.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/race/HazardProbe.h"

namespace mc {

class TrainObstacie : public eng::Component, public HazardProbe {
 public:
  std::vector<eng::Ref<eng::SceneObject>> redLights;
  std::vector<eng::Ref<eng::SceneObject>> greenLights;
  float speed = 10.f;
  eng::Ref<eng::Transform> train;
  float delyTime = 4.f;
  eng::Vec2 startAndEnd{-40.f, 40.f};  // local x where a train starts and where it ends
  float timer = 0.f;
  bool moving = false;
  // The train's length behind its front (local x) and its half width, for the look-ahead.
  float trainLength = 12.f;
  float halfWidth = 2.f;

  static void Reflect(eng::TypeBuilder<TrainObstacie>& b) {
    b.Field("redLights", &TrainObstacie::redLights)
        .Field("greenLights", &TrainObstacie::greenLights)
        .Field("speed", &TrainObstacie::speed)
        .Field("train", &TrainObstacie::train)
        .Field("delyTime", &TrainObstacie::delyTime)
        .Field("startAndEnd", &TrainObstacie::startAndEnd)
        .Field("trainLength", &TrainObstacie::trainLength)
        .Field("halfWidth", &TrainObstacie::halfWidth);
  }

  eng::Vec3 ProbeCenter() const override;
  float ProbeReach() const override { return halfWidth + 1.f; }
  bool Dangerous(const eng::Vec3& point, float from, float to) const override;
  bool Covers(const eng::Vec3& point) const override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

 private:
  void Lights(bool red);
  // The train front's local x `seconds` from now, and whether a train is on the crossing then.
  bool FrontAt(float seconds, float& x) const;
};

}  // namespace mc
