#pragma once
// What a virtual camera wants the real one to show, and the mix of two of them in a blend.
#include "engine/scene/Mathf.h"

namespace eng {

struct CameraState {
  Vec3 position{0.f};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return CameraState{Vector3::LerpUnclamped(a.position, b.position, t),
                       Quaternion::SlerpUnclamped(a.rotation, b.rotation, t),
                       Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t)};
  }
};

}  // namespace eng
