/*
 * Runs the planks' waves as a coroutine and forecasts them for the road probe. PlanksLoopAnim
 * updates countdown_ and waving_ between its waits; Dangerous reads both, together with the
 * planks' own drop times, to work out when a plank is open. The forecast therefore has to keep the
 * same spacing as the routine. The bridge is registered as a probe from creation to destruction.
 */
#include "game/hazards/BridgeWoodScript.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/TimeManager.h"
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
    countdown_ -= TimeManager::FrameStep();
    if (countdown_ > 0.f) {
      co_await eng::WaitPhysicsStep();
      continue;
    }
    waving_ = true;
    for (auto& p : planks) {
      if (p) p->ShowAnim();
      // The wait follows an empty slot too, so a wave lasts PlankGap times planks.size(), which
      // Dangerous uses as waveLength.
      co_await TimeManager::WaitScaled(PlankGap);
    }
    waving_ = false;
    co_await eng::WaitPhysicsStep();
    countdown_ = loopTime;
  }
  // Reached once loop is false, which is tested only between steps: a wave under way first runs to
  // its last plank.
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

bool BridgeWoodScript::Covers(const eng::Vec3& point) const {
  const eng::Vec2 p(point.x, point.z);
  for (auto& plank : planks)
    if (plank) {
      const eng::Vec3 q = plank->transform()->position();
      if (glm::length(eng::Vec2(q.x, q.z) - p) <= plankHalfLength + 1.f) return true;
    }
  return false;
}

bool BridgeWoodScript::OpenIn(float drop, float from, float to) {
  // Two spans overlap when each begins no later than the other ends; a drop already begun has a
  // negative start.
  return to >= drop + Zone4Plank::DeadlyFrom && from <= drop + Zone4Plank::DeadlyTo;
}

bool BridgeWoodScript::Dangerous(const eng::Vec3& point, float from, float to) const {
  if (isBonus) return false;
  const float now = eng::Time::time();
  const eng::Vec2 p(point.x, point.z);
  // The wave under way started with the first plank; the next one starts when the countdown ends,
  // and the one after that a countdown after the next has run through every plank.
  const float waveLength = PlankGap * static_cast<float>(planks.size());
  const float started = waving_ && !planks.empty() && planks.front() ? planks.front()->DropStartedAt() - now : 1e9f;
  const float pause = loopTime;
  // With 10 planks and a wave begun 0.4 s ago, started is -0.4, next is -0.4 + 1 + 3 = 3.6 and
  // after is 7.6.
  const float next = waving_ ? started + waveLength + pause : std::max(countdown_, 0.f);
  const float after = next + waveLength + pause;
  for (size_t i = 0; i < planks.size(); ++i) {
    const Zone4Plank* plank = planks[i].get();
    if (!plank) continue;
    const eng::Vec3 q = plank->transform()->position();
    // The margin is narrower than the 1 in Covers, so a point just off a plank's edge can be
    // covered without being dangerous.
    if (glm::length(eng::Vec2(q.x, q.z) - p) > plankHalfLength + 0.6f) continue;
    if (plank->col && plank->col->enabled()) return true;
    // The drop under way or just done.
    if (OpenIn(plank->DropStartedAt() - now, from, to)) return true;
    if (!loop) continue;
    const float offset = PlankGap * static_cast<float>(i);
    if (waving_ && OpenIn(started + offset, from, to)) return true;
    if (OpenIn(next + offset, from, to) || OpenIn(after + offset, from, to)) return true;
  }
  return false;
}

}  // namespace mc
