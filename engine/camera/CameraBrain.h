#pragma once
// Sits on the real camera and shows the live virtual camera (enabled, on an active object) with
// the highest priority; among equals the most recently activated. A change of shot blends over
// defaultBlend seconds (eased in and out, or linear), or cuts when that is 0. The brain writes
// the result to its own transform and to the Camera's field of view beside it.
//
// When it runs (updateMethod):
//  - LateUpdate: once per frame after every per-frame update; for targets moved in updates.
//  - FixedUpdate: in every physics step (none on a frame without steps); for targets moved in
//    steps, whose position changes 0, 1 or 2 times per frame and would judder once per frame.
//  - SmartUpdate: watches how the shot's target moves and picks one of the two. A target that
//    moves on a frame without physics steps is moved by updates; one that stays put on such
//    frames yet moves on others (or moves between two steps of one frame) is moved by physics.
// Blends and damping run on scaled engine time unless ignoreTimeScale.
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Reflection.h"

namespace eng {

class VirtualCamera;
class Transform;

enum class BrainUpdateMethod : int { FixedUpdate = 0, LateUpdate = 1, SmartUpdate = 2 };
enum class CameraBlendStyle : int { Cut = 0, EaseInOut = 1, Linear = 2 };

class CameraBrain : public Component {
 public:
  float defaultBlend = 2;  // seconds
  CameraBlendStyle defaultBlendStyle = CameraBlendStyle::EaseInOut;
  BrainUpdateMethod updateMethod = BrainUpdateMethod::LateUpdate;
  bool ignoreTimeScale = false;

  // (incoming, outgoing) when the shown virtual camera changes; outgoing may be null.
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;

  // The shot shown, or blended towards; null when no virtual camera is live.
  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blending_; }
  // Seconds into the blend over its length, 0..1 (1 when not blending).
  float BlendProgress() const;
  // The incoming shot's share of the output after easing.
  float BlendWeight() const;
  const CameraState& Output() const { return output_; }
  // Whether the last update ran inside a physics step (follows updateMethod; SmartUpdate decides
  // per target).
  bool UpdatesInPhysicsStep() const;

  static void Reflect(TypeBuilder<CameraBrain>& b);

  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;

 private:
  void Step(float dt);
  VirtualCamera* ChooseLive() const;
  void ObserveTarget(bool inStep);
  const Transform* WatchedTarget() const;
  float Ease(float t) const;

  Ref<VirtualCamera> active_;
  bool blending_ = false;
  Ref<VirtualCamera> blendFrom_;  // null: blend from the frozen fromState_
  CameraState fromState_;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  CameraBlendStyle blendStyle_ = CameraBlendStyle::EaseInOut;
  CameraState output_;
  bool hasOutput_ = false;

  // SmartUpdate's watch on the target.
  const Transform* watched_ = nullptr;
  Vec3 lastLatePos_{0.f};
  Vec3 lastStepPos_{0.f};
  int stepsThisFrame_ = 0;
  bool movedInStepsThisFrame_ = false;
  bool movedSinceSteplessFrame_ = false;
  bool smartInSteps_ = false;
};

}  // namespace eng
