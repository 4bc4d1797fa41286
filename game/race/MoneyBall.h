#pragma once
// A money ball: once the race has started it rolls from its start toward the target again and again (jumping
// back to the start when it arrives), bursting money every couple of seconds. Touching the ball (its collider
// carries the "MoneyBall" tag) gives money.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace mc {

class MoneyBall : public eng::Component {
 public:
  // ---- set in the template ----
  eng::Ref<eng::Transform> moveTarget;  // the far end of the roll
  float speed = 4.f;                    // units per second, and degrees of spin per frame
  eng::Ref<eng::Transform> ball;
  float dely = 0.f;  // seconds before the first roll

  eng::Vec3 startPos{0.f};
  eng::Vec3 endPoint{0.f};
  bool moving = false;
  eng::Vec3 vel{0.f};
  float effTimer = 0.f;
  float effInterval = 2.f;
  float delytimer = 0.f;

  static void Reflect(eng::TypeBuilder<MoneyBall>& b) {
    b.Field("moveTarget", &MoneyBall::moveTarget)
        .Field("speed", &MoneyBall::speed)
        .Field("ball", &MoneyBall::ball)
        .Field("dely", &MoneyBall::dely);
  }

  void OnFirstFrame() override;
  void OnLateUpdate() override;
};

}  // namespace mc
