#include "game/race/RideCameraRule.h"

#include <algorithm>
#include <cmath>

namespace mc {
namespace {
constexpr float kDeg = 3.14159265f / 180.f;
// The rider stays this far inside the picture's lower edge.
constexpr float kEdgeMarginDegrees = 12.f;
}  // namespace

RideFraming RideCameraRule::Frame(const CargoTower& tower) const {
  RideFraming out{baseFollow, baseLookAt};
  const float back = -baseFollow.z;  // the authored camera sits behind the rider
  if (back <= 0.f) return out;
  const eng::Vec3 head(0.f, riderHead, 0.f);
  const float reach = std::sqrt(back * back + (baseFollow.y - riderHead) * (baseFollow.y - riderHead));
  const float basePitch = std::atan2(baseFollow.y - riderHead, back);

  // The sight line from behind must climb at least this steeply from the head to clear the
  // tower's near top edge.
  const float nearEdge = std::max(tower.behind - tower.halfDepth, 0.05f);
  const float rise = tower.top + clearance - riderHead;
  const float needed = rise > 0.f ? std::atan2(rise, nearEdge) : 0.f;
  if (needed <= basePitch) return out;

  float pitch = needed;
  // Above the tower as well, so the camera is never inside it.
  float dist = std::max(reach, (tower.top + 2.f * clearance - riderHead) / std::sin(std::min(pitch, 89.f * kDeg)));
  eng::Vec3 cam;
  if (pitch > overheadFrom * kDeg) {
    // Nearly overhead cannot see past the tower: straight above the head, in front of it.
    pitch = 90.f * kDeg;
    cam = head + eng::Vec3(0.f, dist, 0.f);
  } else {
    cam = head + eng::Vec3(0.f, dist * std::sin(pitch), -dist * std::cos(pitch));
  }
  out.followOffset = cam;

  // The look-ahead point on the road: as far as the authored one, but no farther than keeps the
  // head inside the lower edge of the picture.
  const float headDown = std::atan2(cam.y - riderHead, std::max(-cam.z, 0.f));  // below the horizon
  const float room = fovDegrees * 0.5f * kDeg - kEdgeMarginDegrees * kDeg;
  float ahead = baseLookAt.z;
  const float lookDown = headDown - room;  // the steepest the view's centre may be shallower than
  if (lookDown > 0.f) ahead = std::min(ahead, cam.z + cam.y / std::tan(lookDown));
  out.lookAtOffset = eng::Vec3(0.f, 0.f, std::max(ahead, cam.z + 0.5f));
  return out;
}

}  // namespace mc
