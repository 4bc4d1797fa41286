/*
 * Drives the rider along the stage's nav points. Update winds plusSpeedTimer up or down and calls
 * MoveStep while there is input, a booster or time left on it, so the rider rolls on after release
 * until the timer is back at 0. moveIndex is the route progress that steering, corner leaning and
 * the crash save point share.
 */
#include "game/race/RiderMovement.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageManager.h"

namespace mc {
namespace {

// Within this distance of its target the rider takes the point two further on.
constexpr float kReachDistance = 2.f;
constexpr int kTargetJump = 2;
// A turn of more than this in one step is a corner the bike leans into.
constexpr float kCornerAngle = 5.f;

}  // namespace

void RiderMovement::Update(float dt) {
  PlayerController& r = rider_;
  const bool contestWaiting = RaceHooks::CurStageType() == StageType::Contest && !r.testTickIsOver;
  if (contestWaiting || r.autoMove || !r.life || r.stop) return;
  if (r.isMove || r.booster) {
    r.plusSpeedTimer = std::min(r.plusSpeedTimer + dt, r.m_plusSpeedTime);
    MoveStep();
  } else if (r.plusSpeedTimer > 0.f) {
    r.plusSpeedTimer = std::max(r.plusSpeedTimer - dt, 0.f);
    MoveStep();
  }
}

void RiderMovement::MoveStep() {
  PlayerController& r = rider_;
  // The route is fetched by the first step that finds it empty and kept after that; until a stage
  // supplies points the step does nothing.
  if (r.navPoints.empty()) {
    StageManager* stage = RaceHooks::CurStage();
    if (!stage) {
      r.navPoints.clear();
      return;
    }
    r.navPoints = stage->GetNavPoints();
    if (r.navPoints.empty()) return;
  }
  const int last = static_cast<int>(r.navPoints.size()) - 1;
  r.moveIndex = std::clamp(r.moveIndex, 0, last);
  eng::Transform* t = r.transform();
  eng::Vec3 target = Flat(r.navPoints[static_cast<size_t>(r.moveIndex)]);
  if (eng::Vector3::Distance(t->position(), target) < kReachDistance) {
    // From index 8 the target becomes 10; near the end the cap holds it at the last point.
    r.moveIndex = std::min(r.moveIndex + kTargetJump, last);
    target = Flat(r.navPoints[static_cast<size_t>(r.moveIndex)]);
  }
  const eng::Quat before = t->rotation();
  if (glm::length(target - t->position()) > 1e-5f) t->LookAt(target);
  if (r.m_moto) {
    // Past the last point there is no next one to tell the corner's side by: ride it straight.
    if (eng::Quaternion::Angle(t->rotation(), before) > kCornerAngle && r.moveIndex + 1 <= last) {
      const eng::Vec3 next = Flat(r.navPoints[static_cast<size_t>(r.moveIndex + 1)]);
      // With y up, a positive y in the cross product means the next point lies to the right:
      // facing +z with the point toward +x gives y above 0.
      const bool right = glm::cross(t->forward(), next - t->position()).y >= 0.f;
      r.m_moto->TurnCorner(right);
    } else {
      r.m_moto->TurnConerToForward();
    }
  }
  const float f = r.SpeedFraction();
  r.moveVel = eng::Vector3::forward * f;
  const float v = glm::length(r.moveVel * r.FullSpeed());
  const float d = eng::Vector3::Distance(t->position(), target);
  if (d <= 1e-6f) return;
  // Dividing by the distance turns Lerp's fraction into a steady pace: at v = 5, d = 10 and a 0.02
  // s frame the fraction is 0.01, which is 0.1 units.
  t->SetPosition(eng::Vector3::Lerp(t->position(), target, eng::Time::deltaTime() * v / d));
}

void RiderMovement::FaceNavPoint(int index) {
  PlayerController& r = rider_;
  if (r.navPoints.empty()) return;
  const int i = std::clamp(index, 0, static_cast<int>(r.navPoints.size()) - 1);
  const eng::Vec3 target = Flat(r.navPoints[static_cast<size_t>(i)]);
  if (glm::length(target - r.transform()->position()) > 1e-5f) r.transform()->LookAt(target);
}

}  // namespace mc
