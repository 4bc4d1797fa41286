#pragma once
// Something that crosses the road between two points (a pedestrian, an animal, a rolling ball):
// launched by its spawner, it walks or rolls in a straight line at its own speed, vanishes
// within 1 of its end point and is launched again by its spawner while that one loops. The
// rider's "Dead" ends it; a crosser that is down is never launched again.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/race/IHazardLife.h"
#include "game/race/TimerHandle.h"

namespace mc {

class Crosser : public eng::Component, public IHazardLife {
 public:
  // Within this distance of its end point a crossing is over.
  static constexpr float ArriveDistance = 1.f;

  eng::Vec3 startPos{0.f};
  eng::Vec3 endPos{0.f};
  eng::Vec3 vel{0.f};  // unit direction start → end
  float speed = 0.f;   // units per second
  bool isLife = true;
  bool IsMoving = false;

  bool IsLife() const override { return isLife; }

  // Launches a crossing from start to end.
  void SetData(const eng::Vec3& start, const eng::Vec3& end, float speed_);
  // Hit by the rider moving with dir.
  void Dead(const eng::Vec3& dir);
  // Where it will be `seconds` from now if nothing hits it (it stops within 1 of its end).
  eng::Vec3 PredictPosition(float seconds) const;

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 protected:
  virtual void FaceEnd();
  virtual void StartAnim() {}
  virtual void Die(const eng::Vec3& dir) = 0;
  virtual void Spin() {}
  // Deactivates the crosser after seconds of game-clock time (its body lies there until then).
  void HideAfter(float seconds);

 private:
  TimerHandle hide_;
};

}  // namespace mc
