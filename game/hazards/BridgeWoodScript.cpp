#include "game/hazards/BridgeWoodScript.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/race/HazardProbes.h"

namespace mc {

void BridgeWoodScript::OnCreate() {
  OnMessage("StopLoop", [this](const std::any&) { StopLoop(); });
  HazardProbes::Add(world(), this);
}

void BridgeWoodScript::OnDestroyed() { HazardProbes::Remove(world(), this); }

void BridgeWoodScript::OnFirstFrame() {
  loop = true;
  if (!isBonus) StartRoutine(PlanksLoopAnim());
}

// Waves are spaced by loopTime: the countdown starts again after each wave, so a plank has risen
// before it drops again.
eng::Routine BridgeWoodScript::PlanksLoopAnim() {
  countdown_ = loopTime;
  while (loop) {
    countdown_ -= eng::Time::deltaTime();
    if (countdown_ > 0.f) {
      co_await eng::WaitPhysicsStep();
      continue;
    }
    waving_ = true;
    for (auto& p : planks) {
      if (p) p->ShowAnim();
      co_await eng::WaitSeconds(PlankGap);
    }
    waving_ = false;
    co_await eng::WaitPhysicsStep();
    countdown_ = loopTime;
  }
  for (auto& p : planks)
    if (p) p->Up();
}

eng::Vec3 BridgeWoodScript::ProbeCenter() const {
  eng::Vec3 sum(0.f);
  int n = 0;
  for (auto& p : planks)
    if (p) {
      sum += p->transform()->position();
      ++n;
    }
  return n ? sum / static_cast<float>(n) : transform()->position();
}

float BridgeWoodScript::ProbeReach() const {
  const eng::Vec3 c = ProbeCenter();
  float reach = 0.f;
  for (auto& p : planks)
    if (p) reach = std::max(reach, eng::Vector3::Distance(p->transform()->position(), c));
  return reach + plankHalfLength + 1.f;
}

bool BridgeWoodScript::Dangerous(const eng::Vec3& point, float from, float to) const {
  if (isBonus) return false;
  const float now = eng::Time::time();
  const eng::Vec2 p(point.x, point.z);
  for (size_t i = 0; i < planks.size(); ++i) {
    const Zone4Plank* plank = planks[i].get();
    if (!plank) continue;
    const eng::Vec3 q = plank->transform()->position();
    if (glm::length(eng::Vec2(q.x, q.z) - p) > plankHalfLength + 1.f) continue;
    if (plank->col && plank->col->enabled()) return true;
    // The drop under way or just done, then the next wave's.
    const float since = now - plank->DropStartedAt();
    if (since < Zone4Plank::DeadlyTo && to >= Zone4Plank::DeadlyFrom - since && from <= Zone4Plank::DeadlyTo - since)
      return true;
    if (!loop) continue;
    const float wave = PlankGap * static_cast<float>(planks.size()) + Zone4Plank::DeadlyTo;
    if (waving_) {
      // A plank this wave has not reached yet drops within the wave.
      if (since > wave && from <= wave) return true;
      continue;
    }
    const float next = countdown_ + PlankGap * static_cast<float>(i);
    if (to >= next + Zone4Plank::DeadlyFrom && from <= next + Zone4Plank::DeadlyTo) return true;
  }
  return false;
}

}  // namespace mc
