#pragma once
// Turns its object at a steady rate (degrees per second about each local axis) on scaled time.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class Spinner : public Component {
 public:
  Vec3 degreesPerSecond{0.f, 90.f, 0.f};

  static void Reflect(TypeBuilder<Spinner>& b) { b.Field("degreesPerSecond", &Spinner::degreesPerSecond); }
  void OnUpdate() override;
};

}  // namespace eng
