#include "game/race/AutoplayFinger.h"

#include <algorithm>
#include <cmath>

#include "game/race/HazardProbe.h"
#include "game/race/HazardProbes.h"
#include "game/race/PlayerController.h"
#include "game/race/RiderMovement.h"

namespace mc {

float AutoplayFinger::TimeToCover(float d, float v0, float vmax, float a) {
  if (d <= 0.f) return 0.f;
  if (a <= 0.f) return v0 > 0.f ? d / v0 : 1e9f;
  const float ramp = std::max(0.f, (vmax * vmax - v0 * v0) / (2.f * a));
  if (d <= ramp) return (-v0 + std::sqrt(v0 * v0 + 2.f * a * d)) / a;
  return (vmax - v0) / a + (d - ramp) / std::max(vmax, 1e-3f);
}

bool AutoplayFinger::WantsHold(const PlayerController& rider, const std::vector<HazardProbe*>& probes) {
  if (probes.empty() || rider.navPoints.empty()) return true;
  const float vmax = rider.FullSpeed();
  const float v0 = rider.SpeedFraction() * vmax;
  const float a = rider.m_plusSpeedTime > 0.f ? vmax / rider.m_plusSpeedTime : 1e6f;
  const float stopDistance = v0 * v0 / (2.f * a);

  // Walk the route ahead; the first point a hazard would hold at the moment of arrival decides.
  const auto& route = rider.navPoints;
  eng::Vec3 prev = RiderMovement::Flat(rider.transform()->position());
  float along = 0.f;
  for (size_t i = static_cast<size_t>(std::max(rider.moveIndex - 1, 0)); i < route.size() && along <= LookAhead; ++i) {
    const eng::Vec3 p = RiderMovement::Flat(route[i]);
    const eng::Vec3 step = p - prev;
    // Points behind the rider are passed.
    if (glm::dot(step, rider.transform()->forward()) < 0.f && along == 0.f) continue;
    along += glm::length(step);
    prev = p;
    const float t = TimeToCover(along, v0, vmax, a);
    for (const HazardProbe* probe : probes) {
      const eng::Vec3 c = probe->ProbeCenter();
      if (glm::length(eng::Vec2(c.x - p.x, c.z - p.z)) > probe->ProbeReach()) continue;
      if (!probe->Dangerous(p, t - TimeMargin, t + TimeMargin)) continue;
      if (along <= CommitDistance) return true;
      return along - stopDistance > StopBuffer + v0 / 30.f;
    }
  }
  return true;
}

eng::FingerState AutoplayFinger::Next(const eng::World& world) {
  PlayerController* rider = PlayerController::Current();
  bool want = rider && rider->life && !rider->isReading && !rider->autoMove;
  if (want) want = WantsHold(*rider, HazardProbes::Of(&world));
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
