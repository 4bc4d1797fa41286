/*
 * Works out where a camera shot stands and looks, and keeps the list of shots that are switched
 * on. UpdateCameraState damps the position towards what DesiredPosition returns, then hands the
 * damped position to DesiredRotation, so the aim is taken from where the shot really is. The
 * result is stored in state_ and written to the transform. A counter shared by all shots stamps
 * every enable and Prioritize call, so a higher serial means a more recent activation.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {
std::vector<VirtualCamera*>& EnabledList() {
  static std::vector<VirtualCamera*> cams;
  return cams;
}
std::uint64_t g_activations = 0;

// Fraction of a gap closed in dt when dampTime closes 99 % of it: exponential decay, so the
// result is the same for one long frame or many short ones.
float DampFraction(float dampTime, float dt) {
  // Tested before dt, so a damping of 0 snaps even in a frame of zero length.
  if (dampTime <= 0) return 1.f;
  if (dt <= 0) return 0.f;
  constexpr float kLn100 = 4.60517019f;
  // With dampTime 1, a step of 0.5 s closes 90 % of the gap; two of them leave 0.1 × 0.1 = 1 %,
  // the same as one step of 1 s.
  return 1.f - std::exp(-kLn100 * dt / dampTime);
}

Quat YawOnly(const Quat& q) {
  Vec3 f = q * Vector3::forward;
  f.y = 0;
  if (glm::dot(f, f) < 1e-10f) return Quaternion::identity;  // looking straight up or down
  return Quaternion::LookRotation(glm::normalize(f), Vector3::up);
}
}  // namespace

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& b) {
  b.Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("body", &VirtualCamera::body)
      .Field("bindingMode", &VirtualCamera::bindingMode)
      .Field("aim", &VirtualCamera::aim)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
      .Field("positionDamping", &VirtualCamera::positionDamping)
      .Field("rotationDamping", &VirtualCamera::rotationDamping)
      .Field("fieldOfView", &VirtualCamera::fieldOfView);
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return EnabledList(); }

VirtualCamera::~VirtualCamera() { std::erase(EnabledList(), this); }

void VirtualCamera::OnEnable() {
  // Erasing first keeps one entry per camera if it is enabled twice; the camera then moves to the
  // end of the list.
  std::erase(EnabledList(), this);
  EnabledList().push_back(this);
  activationSerial_ = ++g_activations;
  stateValid_ = false;
}

void VirtualCamera::OnDisable() { std::erase(EnabledList(), this); }

void VirtualCamera::Prioritize() { activationSerial_ = ++g_activations; }

Vec3 VirtualCamera::DesiredPosition() const {
  const Transform* target = follow.get();
  // With nothing to follow, the goal is the transform's own position.
  if (!target || body == VirtualCameraBody::DoNothing) return transform()->position();
  if (body == VirtualCameraBody::HardLockToTarget) return target->position();
  switch (bindingMode) {
    case FollowBinding::TargetSpace:
      return target->position() + target->rotation() * followOffset;
    case FollowBinding::TargetYawWorldUp:
      return target->position() + YawOnly(target->rotation()) * followOffset;
    case FollowBinding::WorldSpace:
      break;
  }
  return target->position() + followOffset;
}

bool VirtualCamera::DesiredRotation(const Vec3& from, Quat& out) const {
  switch (aim) {
    case VirtualCameraAim::LookAt: {
      const Transform* target = lookAt.get();
      if (!target) return false;
      const Vec3 dir = target->TransformPoint(lookAtOffset) - from;
      if (glm::dot(dir, dir) < 1e-10f) return false;  // on top of the target: keep the rotation
      out = Quaternion::LookRotation(dir, Vector3::up);
      return true;
    }
    case VirtualCameraAim::SameAsFollowTarget:
      if (!follow) return false;
      out = follow->rotation();
      return true;
    case VirtualCameraAim::DoNothing:
      break;
  }
  return false;
}

void VirtualCamera::UpdateCameraState(float dt) {
  Transform* t = transform();
  const Vec3 wantPos = DesiredPosition();
  // No earlier state to damp from, so the position jumps straight to the goal.
  if (!stateValid_) {
    state_.position = wantPos;
    state_.rotation = t->rotation();
  } else {
    state_.position += (wantPos - state_.position) * DampFraction(positionDamping, dt);
  }
  Quat wantRot;
  if (DesiredRotation(state_.position, wantRot)) {
    state_.rotation = stateValid_
                          ? Quaternion::Slerp(state_.rotation, wantRot, DampFraction(rotationDamping, dt))
                          : wantRot;
  } else {
    // Without an aim the transform's rotation is taken over at once, undamped.
    state_.rotation = t->rotation();
  }
  state_.fieldOfView = fieldOfView;
  // Set only after the position and rotation branches above have both read the old value.
  stateValid_ = true;
  t->SetPositionAndRotation(state_.position, state_.rotation);
}

}  // namespace eng
