#pragma once
// Slides its object's local position from `from` to `to` over `duration` seconds of scaled
// time after `delay`, then stops there or, with pingPong, goes back and forth for ever. A
// kinematic rigid body on the object follows, so it can walk into triggers.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class Mover : public Component {
 public:
  Vec3 from{0.f};
  Vec3 to{0.f, 0.f, 1.f};
  float duration = 1;
  float delay = 0;
  bool pingPong = false;

  static void Reflect(TypeBuilder<Mover>& b);

  // Where the object is t seconds after the mover started (delay included).
  Vec3 PositionAt(float t) const;

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  float elapsed_ = 0;
};

}  // namespace eng
