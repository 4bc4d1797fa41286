#pragma once
// What the autoplay rider asks of a hazard on the road. The race cannot know the hazards (they
// sit above it), so each hazard component adds itself to its world's list of probes and answers
// for itself: where it meets the road, which stretch of road it can reach, and whether a rider
// there would be hit in a time window.
#include <algorithm>

#include "engine/scene/Mathf.h"

namespace mc {

class HazardProbe {
 public:
  virtual ~HazardProbe() = default;
  // Where the hazard meets the road, and how near that point a rider counts as inside it.
  virtual eng::Vec3 ProbeCenter() const = 0;
  virtual float ProbeReach() const = 0;
  // Whether a rider standing at `point` would be hit at some moment between `from` and `to`
  // seconds from now.
  virtual bool Dangerous(const eng::Vec3& point, float from, float to) const = 0;
  // Whether the hazard can ever reach a rider at `point`: the rider never waits inside this
  // footprint, it stops short of it. By default, the disc of ProbeReach round the centre.
  virtual bool Covers(const eng::Vec3& point) const {
    const eng::Vec3 c = ProbeCenter();
    return glm::length(eng::Vec2(c.x - point.x, c.z - point.z)) <= ProbeReach();
  }

  // Whether a boosted rider is hurt too (most hazards only hurt a rider without a booster).
  virtual bool HurtsBoosted() const { return false; }

  // Distance on the ground from p to the segment a-b.
  static float FlatDistanceToSegment(const eng::Vec3& p, const eng::Vec3& a, const eng::Vec3& b) {
    const eng::Vec2 q(p.x, p.z), s(a.x, a.z), e(b.x, b.z);
    const eng::Vec2 d = e - s;
    const float len2 = glm::dot(d, d);
    const float t = len2 > 0.f ? std::clamp(glm::dot(q - s, d) / len2, 0.f, 1.f) : 0.f;
    return glm::length(q - (s + d * t));
  }
};

}  // namespace mc
