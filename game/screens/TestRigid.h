#pragma once
// A physics check for a template: on its first frame the body gets one push backwards, off its
// centre, so that it slides and tumbles; an animator on the same object is switched off first so
// that it does not hold the pose.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace mc {

class TestRigid : public eng::Component {
 public:
  // The push: a force along −z, at a point above and in front of the body's origin.
  static constexpr float PushForce = 300.f;
  static constexpr float PushHeight = 1.f;
  static constexpr float PushAhead = 0.5f;

  eng::Ref<eng::Rigidbody> rigid;

  static void Reflect(eng::TypeBuilder<TestRigid>& b) { b.Field("rigid", &TestRigid::rigid); }

  void OnFirstFrame() override;
};

}  // namespace mc
