// The riding camera and the cargo tower: whatever the tower's height, the sight line from the
// camera to the rider's head passes clear of the tower, and the head, the bike and the road ahead
// are inside the picture. Geometry in the rider's heading frame (y up, z forward, rider at 0).
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/race/RideCameraRule.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using eng::Vec3;

constexpr float kAspect = 540.f / 960.f;

// Does the segment a-b pass through the box [lo, hi]? (slab test)
bool SegmentHitsBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
  float t0 = 0.f, t1 = 1.f;
  const Vec3 d = b - a;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-6f) {
      if (a[k] < lo[k] || a[k] > hi[k]) return false;
      continue;
    }
    float ta = (lo[k] - a[k]) / d[k], tb = (hi[k] - a[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Is p inside the picture of a camera at eye looking at target (vertical fov in degrees)?
bool InView(Vec3 eye, Vec3 target, float fov, Vec3 p) {
  const Vec3 f = glm::normalize(target - eye);
  const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), f));
  const Vec3 up = glm::cross(f, right);
  const Vec3 d = p - eye;
  const float z = glm::dot(d, f);
  if (z <= 0.3f) return false;
  const float t = std::tan(fov * 0.5f * 3.14159265f / 180.f);
  return std::abs(glm::dot(d, up)) / z <= t && std::abs(glm::dot(d, right)) / z <= t * kAspect;
}

TEST(RideCameraRule, RiderAndRoadStayInSightOverAnyTower) {
  mc::RideCameraRule rule;  // the template's shot: 12 up, 9 behind, looking 9 ahead
  struct Case {
    float top;
    const char* what;
  } cases[] = {{0.f, "no cargo"},           {1.8f, "a box or two"},      {3.f, "four boxes"},
               {5.f, "eight boxes"},        {8.f, "fourteen boxes"},     {15.f, "a tower of thirty"},
               {30.f, "sixty boxes"}};
  for (const Case& c : cases) {
    mc::CargoTower tower;
    tower.top = c.top;
    const mc::RideFraming f = rule.Frame(tower);
    const Vec3 eye = f.followOffset, look = f.lookAtOffset;
    const Vec3 head(0.f, rule.riderHead, 0.f);
    const Vec3 lo(-0.35f, 0.9f, -tower.behind - tower.halfDepth), hi(0.35f, tower.top, -tower.behind + tower.halfDepth);
    SCOPED_TRACE(c.what);
    if (tower.top > lo.y) {
      EXPECT_FALSE(SegmentHitsBox(eye, head, lo, hi)) << "the tower hides the rider";
    }
    EXPECT_TRUE(InView(eye, look, rule.fovDegrees, head)) << "the rider's head is out of the picture";
    EXPECT_TRUE(InView(eye, look, rule.fovDegrees, Vec3(0.f, 0.3f, 0.f))) << "the bike is out of the picture";
    EXPECT_TRUE(InView(eye, look, rule.fovDegrees, Vec3(0.f, 0.f, 8.f))) << "the road ahead is out of the picture";
    EXPECT_GT(eye.y, tower.top) << "the camera is inside or under the tower";
  }
  // No tower: the authored shot as it stands.
  const mc::RideFraming plain = rule.Frame({});
  EXPECT_EQ(rule.baseFollow, plain.followOffset);
  EXPECT_EQ(rule.baseLookAt, plain.lookAtOffset);
}

class RideCamera : public race_test::RaceFixture {};

TEST_F(RideCamera, ClimbsAsTheStackGrowsAndComesBackWhenItGoes) {
  mc::PlayerController* rider = LoadRider(LoadStage("1_City"));
  ASSERT_NE(nullptr, rider);
  mc::MotoScript* moto = rider->m_moto.get();
  eng::VirtualCamera* cam = rider->m_Camera.get();
  ASSERT_TRUE(moto && cam);
  moto->Reset();
  Frames(2);
  const Vec3 authored = cam->followOffset;
  moto->AddItem(mc::ItemType::Box, 12);
  Frames(2);
  EXPECT_GT(cam->followOffset.y, authored.y + 1.f) << "the camera stayed down behind a tower of 12 boxes";
  moto->RemoveBoxItem(12, true);
  Frames(2);
  EXPECT_NEAR(authored.y, cam->followOffset.y, 0.01f);
  EXPECT_NEAR(authored.z, cam->followOffset.z, 0.01f);
}

}  // namespace
