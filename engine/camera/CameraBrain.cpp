/*
 * Chooses the live virtual camera, blends from the previous view when the choice changes, and
 * writes the pose and field of view to the real camera. Physics steps and late updates both arrive
 * here, but only the one matching the update mode calls Step. In smart mode both also feed
 * ObserveTarget, which compares target positions to decide between them. The last output is kept
 * between steps, as a new blend starts from it.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
constexpr float kBlendSlack = 1e-4f;
}  // namespace

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& b) {
  b.Field("defaultBlend", &CameraBrain::defaultBlend)
      .Field("defaultBlendStyle", &CameraBrain::defaultBlendStyle)
      .Field("updateMethod", &CameraBrain::updateMethod)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

void CameraBrain::OnEnable() {
  // Forgetting the target makes the next observation start afresh, so positions from before a
  // disable are not compared.
  watched_ = nullptr;
  smartInSteps_ = false;
}

float CameraBrain::BlendProgress() const {
  if (!blending_ || blendDuration_ <= 0) return 1.f;
  if (blendElapsed_ >= blendDuration_ - kBlendSlack) return 1.f;
  return Mathf::Clamp01(blendElapsed_ / blendDuration_);
}

float CameraBrain::BlendWeight() const { return blending_ ? Ease(BlendProgress()) : 1.f; }

// Smoothstep: a quarter of the way through, the weight is 0.0625 * 2.5 = 0.156.
float CameraBrain::Ease(float t) const {
  if (blendStyle_ == CameraBlendStyle::Linear) return t;
  return t * t * (3.f - 2.f * t);  // zero slope at both ends
}

bool CameraBrain::UpdatesInPhysicsStep() const {
  switch (updateMethod) {
    case BrainUpdateMethod::FixedUpdate:
      return true;
    case BrainUpdateMethod::LateUpdate:
      return false;
    case BrainUpdateMethod::SmartUpdate:
      break;
  }
  return smartInSteps_;
}

void CameraBrain::OnPhysicsStep() {
  if (updateMethod == BrainUpdateMethod::SmartUpdate) ObserveTarget(true);
  if (!UpdatesInPhysicsStep()) return;
  const TimeState& t = world()->time();
  // Undoes the time scale: at 0.5, a 0.02 s step counts as 0.04 s. A zero scale would divide by
  // zero, so it keeps the plain step.
  const float dt = ignoreTimeScale && t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
  Step(dt);
}

void CameraBrain::OnLateUpdate() {
  // Decided before observing, so a switch to steps takes effect from the next frame instead of
  // leaving this one without an update.
  const bool late = !UpdatesInPhysicsStep();
  if (updateMethod == BrainUpdateMethod::SmartUpdate) ObserveTarget(false);
  if (!late) return;
  const TimeState& t = world()->time();
  Step(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

const Transform* CameraBrain::WatchedTarget() const {
  VirtualCamera* vc = active_.get();
  // Before the first Step nothing is active, so the shot that Step would pick is watched instead.
  if (!vc) vc = ChooseLive();
  if (!vc) return nullptr;
  if (vc->follow) return vc->follow.get();
  return vc->lookAt.get();
}

void CameraBrain::ObserveTarget(bool inStep) {
  const Transform* target = WatchedTarget();
  // Compared by address only; the old pointer is not dereferenced, so it may outlive its target.
  if (target != watched_) {
    // A new target starts from scratch: nothing is known about how it moves.
    watched_ = target;
    smartInSteps_ = false;
    stepsThisFrame_ = 0;
    movedInStepsThisFrame_ = movedSinceSteplessFrame_ = false;
    if (target) lastLatePos_ = lastStepPos_ = target->position();
    return;
  }
  if (!target) return;
  const Vec3 pos = target->position();
  if (inStep) {
    // Between two steps of one frame only physics runs.
    if (stepsThisFrame_ > 0 && pos != lastStepPos_) movedInStepsThisFrame_ = true;
    lastStepPos_ = pos;
    ++stepsThisFrame_;
    return;
  }
  // The late call closes the frame: it weighs what the steps recorded, then clears the per-frame
  // counters. Movement on a frame with steps proves nothing by itself, so it is remembered until a
  // frame without steps shows whether the target then stands still.
  const bool moved = pos != lastLatePos_;
  lastLatePos_ = pos;
  if (movedInStepsThisFrame_) {
    smartInSteps_ = true;
  } else if (stepsThisFrame_ == 0) {
    if (moved)
      smartInSteps_ = false;
    else if (movedSinceSteplessFrame_)
      smartInSteps_ = true;
    movedSinceSteplessFrame_ = false;
  } else if (moved) {
    movedSinceSteplessFrame_ = true;
  }
  stepsThisFrame_ = 0;
  movedInStepsThisFrame_ = false;
}

VirtualCamera* CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  const World* w = world();
  for (VirtualCamera* vc : VirtualCamera::Enabled()) {
    if (vc->world() != w || !vc->isActiveAndEnabled()) continue;
    // Equal priorities go to the higher activation serial, so the result does not depend on list
    // order.
    if (!best || vc->priority > best->priority ||
        (vc->priority == best->priority && vc->ActivationSerial() > best->ActivationSerial()))
      best = vc;
  }
  return best;
}

void CameraBrain::Step(float dt) {
  VirtualCamera* chosen = ChooseLive();
  VirtualCamera* current = active_.get();
  if (chosen != current) {
    const bool canBlend =
        hasOutput_ && chosen && defaultBlend > 0 && defaultBlendStyle != CameraBlendStyle::Cut;
    // A shot still fading out has been updated all along, so returning to it keeps its state;
    // others start anew.
    if (chosen && chosen != blendFrom_.get()) chosen->InvalidateState();
    if (canBlend) {
      // Interrupting a blend starts the new one from where the view is now, frozen there;
      // otherwise the outgoing shot keeps moving while it fades out.
      blendFrom_ = blending_ ? nullptr : current;
      // Also the fallback if the outgoing shot is freed or disabled before it can be sampled.
      fromState_ = output_;
      blendElapsed_ = 0;
      blendDuration_ = defaultBlend;
      blendStyle_ = defaultBlendStyle;
      blending_ = true;
    } else {
      blending_ = false;
      blendFrom_ = nullptr;
    }
    active_ = chosen;
    // Raised once the active shot and blend are set but before the output changes, so handlers
    // still read the previous view from Output().
    cameraActivated.Raise(chosen, current);
  } else if (blending_) {
    // Time is added only from the step after the switch, so a blend's first step has weight 0 and
    // shows no jump.
    blendElapsed_ += dt;
  }
  if (!chosen) return;  // nothing live: the view stays where it was

  chosen->UpdateCameraState(dt);
  CameraState out = chosen->State();
  if (blending_) {
    VirtualCamera* from = blendFrom_.get();
    // An outgoing shot that is gone or inactive leaves fromState_ at its last value, and the blend
    // carries on from there.
    if (from && from != chosen && from->isActiveAndEnabled()) {
      from->UpdateCameraState(dt);
      fromState_ = from->State();
    }
    out = CameraState::Lerp(fromState_, out, BlendWeight());
    // Frame deltas are floats: sixty of 1/60 s sum to a hair under one second.
    if (blendElapsed_ >= blendDuration_ - kBlendSlack) {
      blending_ = false;
      blendFrom_ = nullptr;
    }
  }
  output_ = out;
  // Stays set even when no shot is live, so a later one can blend from the last view.
  hasOutput_ = true;
  transform()->SetPositionAndRotation(out.position, out.rotation);
  if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = out.fieldOfView;
}

}  // namespace eng
