#include "game/race/RideCameraRule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mc {
namespace {
constexpr float kDeg = 3.14159265f / 180.f;
// The rider stays this far inside the picture's lower edge.
constexpr float kEdgeMarginDegrees = 12.f;
constexpr float kPitchStep = 0.5f * kDeg;
constexpr float kPullStep = 0.5f;
constexpr int kMaxPull = 200;
}  // namespace

float RideCameraRule::HiddenTo(const eng::Vec3& camera, const CargoTower& tower) {
  if (tower.top <= 0.f) return -std::numeric_limits<float>::infinity();
  if (camera.y <= tower.top) return std::numeric_limits<float>::infinity();
  const float front = tower.halfDepth - tower.behind;
  return front + tower.top * (front - camera.z) / (camera.y - tower.top);
}

RideFraming RideCameraRule::Frame(const CargoTower& tower) const {
  RideFraming out{baseFollow, baseLookAt};
  const float back = -baseFollow.z;  // the authored camera sits behind the rider
  if (back <= 0.f || HiddenTo(baseFollow, tower) <= hiddenRoad) return out;
  const eng::Vec3 head(0.f, riderHead, 0.f);
  float reach = std::sqrt(back * back + (baseFollow.y - riderHead) * (baseFollow.y - riderHead));
  const float basePitch = std::atan2(baseFollow.y - riderHead, back);
  auto at = [&head](float pitch, float dist) {
    return head + eng::Vec3(0.f, dist * std::sin(pitch), -dist * std::cos(pitch));
  };
  float pitch = basePitch;
  eng::Vec3 cam = baseFollow;
  while (pitch < steepest * kDeg && HiddenTo(cam, tower) > hiddenRoad) {
    pitch = std::min(pitch + kPitchStep, steepest * kDeg);
    cam = at(pitch, reach);
  }
  for (int i = 0; i < kMaxPull && HiddenTo(cam, tower) > hiddenRoad; ++i) {
    reach += kPullStep;
    cam = at(pitch, reach);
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
