#pragma once
// A camera shot: where the camera would be (body: follow a target at an offset, or sit on it)
// and where it would look (aim: at a target, the follow target's way, or its own rotation). It
// draws nothing; the CameraBrain on the real camera shows the live one with the highest
// priority and blends between shots.
//
// The brain drives it: UpdateCameraState(dt) computes the state and writes it to this object's
// transform, so the shot can be seen (and parented) like any object.
#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Reflection.h"

namespace eng {

enum class VirtualCameraBody : int {
  Transposer = 0,        // at followOffset from the follow target
  HardLockToTarget = 1,  // at the follow target's position
  DoNothing = 2,         // where its transform is
};

// The frame followOffset is measured in.
enum class FollowBinding : int {
  TargetSpace = 0,       // turns with the target (behind a bike stays behind it)
  TargetYawWorldUp = 1,  // turns with the target's heading only; pitch and roll ignored
  WorldSpace = 2,        // fixed world offset
};

enum class VirtualCameraAim : int {
  LookAt = 0,              // faces the lookAt target (own rotation when there is none)
  SameAsFollowTarget = 1,  // copies the follow target's rotation
  DoNothing = 2,           // keeps its transform's rotation
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  VirtualCameraBody body = VirtualCameraBody::Transposer;
  FollowBinding bindingMode = FollowBinding::TargetSpace;
  VirtualCameraAim aim = VirtualCameraAim::LookAt;
  Vec3 followOffset{0.f, 0.f, -10.f};
  Vec3 lookAtOffset{0.f};  // in the lookAt target's space, e.g. aim above the rider's hips
  // Seconds to close all but 1 % of a gap; 0 snaps. Frame-rate independent.
  float positionDamping = 1;
  float rotationDamping = 0;
  float fieldOfView = 60;

  // Computes the shot for this frame and moves the transform there.
  void UpdateCameraState(float dt);
  const CameraState& State() const { return state_; }
  // The next update snaps to the targets instead of damping from a stale state.
  void InvalidateState() { stateValid_ = false; }

  // Among equal priorities the most recently activated wins; this counts as an activation.
  void Prioritize();
  std::uint64_t ActivationSerial() const { return activationSerial_; }

  // Enabled virtual cameras of every world (the brain filters by world).
  static const std::vector<VirtualCamera*>& Enabled();

  static void Reflect(TypeBuilder<VirtualCamera>& b);

  ~VirtualCamera() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 DesiredPosition() const;
  bool DesiredRotation(const Vec3& from, Quat& out) const;

  CameraState state_;
  bool stateValid_ = false;
  std::uint64_t activationSerial_ = 0;
};

}  // namespace eng
