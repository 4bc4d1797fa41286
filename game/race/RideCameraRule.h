#pragma once
// Where the riding camera sits so the cargo stack never hides the road ahead.
//
// The stack stands just behind the rider, between a chase camera and the road: seen from behind,
// its top hides the stretch of road just in front of the rider, the more the taller it is. The
// camera keeps the authored shot while that stretch stays short; a taller stack turns it up about
// the rider's head (keeping its distance, and pulling back once it is steep) until the sight line
// over the stack's front top edge meets the road within `hiddenRoad` of the rider. The look-ahead
// point comes closer as the camera climbs, so the rider stays inside the picture. The stack the
// camera sees is the drawn one, which CargoStackLayout keeps low. Everything is in the rider's
// heading frame: y up, z forward, the rider's ground point at the origin.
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
  float riderHead = 1.6f;   // the point the camera turns about and keeps in the picture
  float hiddenRoad = 2.f;   // how far ahead of the rider the stack may hide the road
  float fovDegrees = 55;    // vertical
  float steepest = 75;      // pitch beyond which the camera pulls back instead of turning up

  RideFraming Frame(const CargoTower& tower) const;
  // How far ahead of the rider the sight line from `camera` over the tower's front top edge
  // meets the road (the road nearer than that is hidden).
  static float HiddenTo(const eng::Vec3& camera, const CargoTower& tower);
};

}  // namespace mc
