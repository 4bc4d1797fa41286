#include "game/hazards/ObstacleBridge.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/core/TimeManager.h"
#include "game/race/HazardProbes.h"

namespace mc {

void ObstacleBridge::OnCreate() {
  anim = GetComponent<eng::Animator>();
  OnMessage("StopLoop", [this](const std::any&) { StopLoop(); });
  OnMessage("AnimationEvent", [this](const std::any& arg) {
    const auto* s = std::any_cast<std::string>(&arg);
    AnimationEvent(s ? *s : std::string());
  });
  HazardProbes::Add(world(), this);
}

void ObstacleBridge::OnDestroyed() { HazardProbes::Remove(world(), this); }

void ObstacleBridge::OnFirstFrame() {
  _state = BridgeState::isSafe;
  loop = true;
  timer = interval;
  UpdateLights();
}

void ObstacleBridge::OnUpdate() {
  if (!loop) return;
  timer -= TimeManager::FrameStep();
  if (timer > 0.f) return;
  loop = false;
  timer = interval;
  if (_state == BridgeState::isSafe) {
    _state = BridgeState::isDanger;
    UpdateLights();
    if (anim) anim->SetTrigger("up");
  } else if (anim) {
    // State and lights change when the lowering reports back.
    anim->SetTrigger("down");
  }
}

void ObstacleBridge::AnimationEvent(const std::string& n) {
  loop = true;
  if (n == "DownOver") {
    _state = BridgeState::isSafe;
    UpdateLights();
  }
}

void ObstacleBridge::StopLoop() {
  if (_state == BridgeState::isDanger) {
    if (auto* c = GetComponent<eng::Collider>()) c->SetEnabled(true);
    return;
  }
  loop = false;
}

void ObstacleBridge::UpdateLights() {
  const bool danger = _state == BridgeState::isDanger;
  for (auto& l : redLights)
    if (l) l->SetActive(danger);
  for (auto& l : greenLights)
    if (l) l->SetActive(!danger);
}

eng::Vec3 ObstacleBridge::ProbeCenter() const {
  const auto* c = GetComponent<eng::Collider>();
  return c ? c->WorldCenter() : transform()->position();
}

bool ObstacleBridge::Covers(const eng::Vec3& point) const {
  const eng::Vec3 local = transform()->InverseTransformPoint(point);
  return local.z >= probeNear && local.z <= probeFar && std::fabs(local.x) <= probeHalfWidth;
}

// A rider reaching the trigger while the bridge is down freezes it down; what counts is whether it
// is raised now or due to rise before the bike is past the barrier.
bool ObstacleBridge::Dangerous(const eng::Vec3& point, float from, float to) const {
  (void)point;
  (void)from;
  if (_state == BridgeState::isDanger) return true;
  if (!loop) return false;  // down for good
  return to >= timer;
}

}  // namespace mc
