#pragma once
// What the autoplay rider asks of a hazard on the road. The race cannot know the hazards (they
// sit above it), so each hazard component adds itself to its world's list of probes and answers
// for itself: where it meets the road and whether a rider there would be hit in a time window.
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
};

}  // namespace mc
