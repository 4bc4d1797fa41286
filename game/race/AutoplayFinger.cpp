#include "game/race/AutoplayFinger.h"

#include <algorithm>
#include <cmath>

#include "game/race/HazardProbe.h"
#include "game/race/HazardProbes.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageManager.h"
#include "game/race/RiderMovement.h"

namespace mc {

float AutoplayFinger::TimeToCover(float d, float v0, float vmax, float a) {
  if (d <= 0.f) return 0.f;
  if (a <= 0.f) return v0 > 0.f ? d / v0 : 1e9f;
  const float ramp = std::max(0.f, (vmax * vmax - v0 * v0) / (2.f * a));
  if (d <= ramp) return (-v0 + std::sqrt(v0 * v0 + 2.f * a * d)) / a;
  return (vmax - v0) / a + (d - ramp) / std::max(vmax, 1e-3f);
}

bool AutoplayFinger::WantsHold(const PlayerController& rider, const std::vector<HazardProbe*>& probes,
                               const std::vector<eng::Vec3>& pads) {
  if (probes.empty() || rider.navPoints.empty()) return true;
  const float vmax = rider.FullSpeed();
  const float v0 = rider.SpeedFraction() * vmax;
  const float a = rider.m_plusSpeedTime > 0.f ? vmax / rider.m_plusSpeedTime : 1e6f;
  // A boosted bike rides on at full speed whatever the finger does, and most hazards cannot hurt
  // it: it brakes only once the booster is spent.
  const float boosted = rider.booster ? std::max(rider.boosterTimer, 0.f) * v0 : 0.f;
  const float stopDistance = boosted + v0 * v0 / (2.f * a);

  // The route ahead, as points and their distance along it from the rider. Fixed room: this runs
  // every riding frame.
  constexpr int kMaxPoints = 128;
  eng::Vec3 pts[kMaxPoints];
  float along[kMaxPoints];
  int n = 0;
  const auto& route = rider.navPoints;
  const eng::Vec3 here = RiderMovement::Flat(rider.transform()->position());
  const eng::Vec3 forward = rider.transform()->forward();
  eng::Vec3 prev = here;
  float dist = 0.f;
  for (size_t i = static_cast<size_t>(std::max(rider.moveIndex - 2, 0));
       i < route.size() && n < kMaxPoints && dist <= PadLookAhead; ++i) {
    const eng::Vec3 p = RiderMovement::Flat(route[i]);
    // Points behind the rider are passed.
    if (n == 0 && glm::dot(p - here, forward) <= 0.f) continue;
    dist += glm::length(p - prev);
    prev = p;
    pts[n] = p;
    along[n] = dist;
    ++n;
  }

  auto timeAt = [&](float d) { return TimeToCover(std::max(d, 0.f), v0, vmax, a); };
  // The first stretch of the route ahead a hazard reaches, as indices into pts, if it starts
  // within `limit`.
  auto stretchOf = [&](const HazardProbe* probe, int& first, int& last, float limit) {
    first = last = -1;
    for (int k = 0; k < n; ++k) {
      if (first < 0 && along[k] > limit) break;
      if (probe->Covers(pts[k])) {
        if (first < 0) first = k;
        last = k;
      } else if (first >= 0) {
        break;
      }
    }
    return first >= 0;
  };

  bool release = false;
  // The far end of a stretch the bike is already in and must ride out of.
  float committedTo = 0.f;
  for (const HazardProbe* probe : probes) {
    const eng::Vec3 c = probe->ProbeCenter();
    if (glm::length(eng::Vec2(c.x - here.x, c.z - here.z)) > LookAhead + probe->ProbeReach()) continue;
    int first = 0, last = 0;
    if (!stretchOf(probe, first, last, LookAhead)) continue;
    // Passed before the booster is spent.
    if (!probe->HurtsBoosted() && along[last] + BikeBack < boosted) continue;
    bool danger = false;
    for (int k = first; k <= last && !danger; ++k) {
      const float from = timeAt(along[k] - BikeFront) - TimeMargin;
      const float to = timeAt(along[k] + BikeBack) + TimeMargin;
      danger = probe->Dangerous(pts[k], from, to);
    }
    if (!danger) continue;
    const float room = along[first] - BikeFront;
    // Already in it: stopping here is no safer than going on.
    if (room <= CommitDistance) {
      committedTo = std::max(committedTo, along[last] + BikeBack);
      continue;
    }
    // Brake now if waiting any longer would leave the bike's nose inside the stretch.
    if (room - stopDistance <= StopBuffer + v0 / 30.f) release = true;
  }
  // A booster pad under the bike: whether taking it would leave the bike unable to stop where it
  // must. Not while it rides out of a stretch: slowing there is worse.
  if (committedTo <= 0.f && !rider.booster && v0 >= PlayerController::BoosterMinSpeedFraction * vmax * 0.5f) {
    for (const eng::Vec3& pad : pads) {
      // Only while the bike is over the pad (its exit starts the booster).
      const eng::Vec3 off = RiderMovement::Flat(pad) - here;
      const float padAt = glm::dot(off, forward);
      if (glm::length(off - forward * padAt) > 2.f) continue;
      if (padAt - PadHalfLength - BikeFront > 0.f || padAt + PadLeftBehind < 0.f) continue;
      const float boostSpeed = vmax * 1.3f;
      const float boostEnd = padAt + PadLeftBehind + rider.BoosterTime() * boostSpeed;
      const float brake = boostSpeed * boostSpeed / (2.f * a) + StopBuffer;
      bool skip = false, inside = false;
      for (const HazardProbe* probe : probes) {
        int first = 0, last = 0;
        if (!stretchOf(probe, first, last, PadLookAhead)) continue;
        inside = inside || along[first] - BikeFront <= CommitDistance;
        const bool carried = !probe->HurtsBoosted() && along[last] + BikeBack < boostEnd;
        skip = skip || (!carried && along[first] - BikeFront < boostEnd + brake);
      }
      if (skip && !inside) return false;
    }
  }

  // Braking inside a stretch it is in would leave it standing there: only if it stops beyond it.
  if (release && committedTo > 0.f && stopDistance < committedTo) return true;
  return !release;
}

void AutoplayFinger::FindPads(eng::SceneObject* stage) {
  padsOf_ = stage;
  pads_.clear();
  if (!stage) return;
  // Depth first over the stage's tree, without recursion.
  std::vector<const eng::Transform*> open{stage->transform()};
  while (!open.empty()) {
    const eng::Transform* t = open.back();
    open.pop_back();
    if (t->gameObject()->CompareTag("Booster")) pads_.push_back(t->position());
    for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
  }
}

bool AutoplayFinger::Wants(const eng::World& world) {
  PlayerController* rider = PlayerController::Current();
  bool want = rider && rider->life && !rider->isReading && !rider->autoMove;
  if (want) {
    StageManager* stage = RaceHooks::CurStage();
    eng::SceneObject* stageObject = stage ? stage->gameObject() : nullptr;
    if (padsOf_.get() != stageObject) FindPads(stageObject);
    want = WantsHold(*rider, HazardProbes::Of(&world), pads_);
  }
  return want;
}

eng::FingerState AutoplayFinger::Next(const eng::World& world) {
  PlayerController* rider = PlayerController::Current();
  bool want = Wants(world);
  // A press the rider did not take (made on a cover, or before it was ready) is lifted and made again.
  if (want && down_ && !rider->isMove) want = false;
  eng::FingerState f;
  f.down = want;
  f.pressed = want && !down_;
  f.released = !want && down_;
  f.position = touchPoint;
  down_ = want;
  return f;
}

}  // namespace mc
