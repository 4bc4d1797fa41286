#pragma once
// Pins the end of a two-bone chain (shoulder → elbow → hand) to a target by turning the upper
// and lower bones, solved in closed form after the frame's animation (after-frame hook). An
// out-of-reach target straightens the chain toward it. The optional hint says which way the
// elbow bends; weight blends between the animated pose (0) and the solved one (1).
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace eng {

class TwoBoneIK : public Component {
 public:
  Ref<Transform> upper;  // rotates about its own position (shoulder)
  Ref<Transform> lower;  // child of upper (elbow)
  Ref<Transform> end;    // child of lower (hand)
  Ref<Transform> target;
  Ref<Transform> hint;
  float weight = 1.f;

  static void Reflect(TypeBuilder<TwoBoneIK>& b);

  // One solve now (the after-frame hook calls it).
  void Solve();
  void OnLateUpdate() override { Solve(); }
};

}  // namespace eng
