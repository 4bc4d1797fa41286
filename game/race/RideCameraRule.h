#pragma once
// Where the riding camera sits so the cargo tower never hides the rider or the road ahead.
//
// The tower stands just behind the rider, on the line from a chase camera to the rider, so a
// camera behind must look down steeply enough for its sight line to the rider's head to pass over
// the tower's top. The camera keeps its distance from the head and turns up around it to that
// pitch; once that would be nearly overhead it goes overhead, in front of the tower, and looks
// down the road. The look-ahead point comes closer as the camera climbs, so the rider stays
// inside the picture. Everything is in the rider's heading frame: y up, z forward, the rider's
// ground point at the origin.
#include "engine/scene/Mathf.h"

namespace mc {

struct RideFraming {
  eng::Vec3 followOffset{0.f};
  eng::Vec3 lookAtOffset{0.f};
};

struct CargoTower {
  float top = 0;      // height of the tower's top above the rider's ground point
  float behind = 0.6f;  // how far behind the rider's origin the tower's centre stands
  float halfDepth = 0.4f;  // half the tower's extent along the heading
};

class RideCameraRule {
 public:
  eng::Vec3 baseFollow{0.f, 12.f, -9.f};  // the authored shot with no tower
  eng::Vec3 baseLookAt{0.f, 0.f, 9.f};
  float riderHead = 1.6f;   // the point that must stay in sight
  float clearance = 0.5f;   // the sight line passes this far above the tower's top
  float fovDegrees = 55;    // vertical
  float overheadFrom = 82;  // pitches steeper than this go straight overhead

  RideFraming Frame(const CargoTower& tower) const;
};

}  // namespace mc
