/*
 * Rolls wheels by the signed distance their owner covers along its heading each frame. OnEnable
 * clears placed_, so the next late update only records a position, and a reused object does not
 * spin from its jump.
 */
#include "game/race/WheelSpin.h"

#include <cmath>

#include "engine/scene/Mathf.h"
#include "engine/scene/Transform.h"

namespace mc {

void WheelSpin::OnEnable() { placed_ = false; }

void WheelSpin::OnLateUpdate() {
  const eng::Vec3 now = transform()->position();
  if (!placed_) {
    // The wheels' authored rotations, kept once per copy (a pooled car keeps its room).
    if (rest_.size() != wheels.size()) {
      rest_.clear();
      for (auto& w : wheels) rest_.push_back(w ? w->localRotation() : eng::Quat(1, 0, 0, 0));
    }
    last_ = now;
    placed_ = true;
    return;
  }
  const eng::Vec3 forward = transform()->TransformDirection(heading);
  const float moved = glm::dot(now - last_, forward);
  last_ = now;
  if (moved == 0.f || radius <= 0.f) return;
  // Arc length over radius gives radians: 0.3 moved at radius 0.3 adds about 57.3 degrees.
  angle_ = std::fmod(angle_ + glm::degrees(moved / radius), 360.f);
  const eng::Quat roll = eng::Quaternion::AngleAxis(angle_, eng::Vec3(0, 1, 0));
  for (std::size_t i = 0; i < wheels.size() && i < rest_.size(); ++i)
    if (wheels[i]) wheels[i]->SetLocalRotation(rest_[i] * roll);
}

}  // namespace mc
