#include "game/hazards/TrainObstacie.h"

#include "engine/scene/World.h"
#include "game/core/TimeManager.h"
#include "game/race/HazardProbes.h"

namespace mc {
namespace {

constexpr float kSampleStep = 0.05f;

}  // namespace

void TrainObstacie::OnCreate() { HazardProbes::Add(world(), this); }
void TrainObstacie::OnDestroyed() { HazardProbes::Remove(world(), this); }

void TrainObstacie::OnFirstFrame() {
  moving = false;
  timer = delyTime;
  Lights(false);
}

void TrainObstacie::OnPhysicsStep() {
  if (!train) return;
  const float dt = TimeManager::FrameStep();
  timer -= dt;
  if (timer <= 0.f) {
    if (!moving) {
      moving = true;
      Lights(true);
    }
    train->SetLocalPosition(train->localPosition() + eng::Vec3(dt * speed, 0.f, 0.f));
  }
  if (train->localPosition().x >= startAndEnd.y) {
    moving = false;
    train->SetLocalPosition(eng::Vec3(startAndEnd.x, 0.f, 0.f));
    timer = delyTime;
    Lights(false);
  }
}

void TrainObstacie::Lights(bool red) {
  for (auto& l : redLights)
    if (l) l->SetActive(red);
  for (auto& l : greenLights)
    if (l) l->SetActive(!red);
}

eng::Vec3 TrainObstacie::ProbeCenter() const {
  // Where the track crosses the road: the crossing's own origin.
  return transform()->position();
}

bool TrainObstacie::FrontAt(float seconds, float& x) const {
  if (!train) return false;
  float t = seconds;
  float front = train->localPosition().x;
  float wait = moving ? 0.f : std::max(timer, 0.f);
  // Runs and waits repeat; the look-ahead is a few seconds, so a couple of turns suffice.
  for (int turn = 0; turn < 4; ++turn) {
    if (t < wait) return false;
    t -= wait;
    const float left = speed > 0.f ? (startAndEnd.y - front) / speed : 1e9f;
    if (t < left) {
      x = front + speed * t;
      return true;
    }
    t -= left;
    front = startAndEnd.x;
    wait = delyTime;
  }
  return false;
}

// The track bed: as wide as a carriage with room either side, as long as a train's run.
bool TrainObstacie::Covers(const eng::Vec3& point) const {
  const eng::Vec3 local = transform()->InverseTransformPoint(point);
  return std::fabs(local.z) <= halfWidth + 1.f && local.x >= startAndEnd.x - trainLength - halfWidth &&
         local.x <= startAndEnd.y + halfWidth;
}

bool TrainObstacie::Dangerous(const eng::Vec3& point, float from, float to) const {
  const eng::Vec3 local = transform()->InverseTransformPoint(point);
  if (std::fabs(local.z) > halfWidth + 1.f) return false;
  for (float t = std::max(0.f, from); t <= to + 1e-4f; t += kSampleStep) {
    float front = 0.f;
    // The carriages trail the front, with a car length of margin ahead of it.
    if (FrontAt(t, front) && local.x <= front + halfWidth && local.x >= front - trainLength - halfWidth) return true;
  }
  return false;
}

}  // namespace mc
