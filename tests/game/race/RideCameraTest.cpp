// The riding camera and the cargo stack: whatever the drawn stack's height, the stack hides no more
// than a short stretch of road in front of the rider, and the head, the bike and the road ahead
// are inside the picture. Geometry in the rider's heading frame (y up, z forward, rider at 0).
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/race/RideCameraRule.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using eng::Vec3;

constexpr float kAspect = 540.f / 960.f;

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

TEST(RideCameraRule, TheRoadAndTheRiderStayInSightOverAnyDrawnStack) {
  mc::RideCameraRule rule;  // the template's shot: 12 up, 9 behind, looking 9 ahead
  struct Case {
    float top;
    const char* what;
  } cases[] = {{0.f, "no cargo"},     {1.8f, "a box or two"}, {3.f, "a money layer and two boxes"},
               {4.5f, "the tallest drawn stack"}, {6.f, "taller than any drawn stack"}};
  for (const Case& c : cases) {
    mc::CargoTower tower;
    tower.top = c.top;
    const mc::RideFraming f = rule.Frame(tower);
    const Vec3 eye = f.followOffset, look = f.lookAtOffset;
    SCOPED_TRACE(c.what);
    EXPECT_LE(mc::RideCameraRule::HiddenTo(eye, tower), rule.hiddenRoad + 0.01f)
        << "the stack hides more of the road ahead than it may";
    EXPECT_TRUE(InView(eye, look, rule.fovDegrees, Vec3(0.f, rule.riderHead, 0.f))) << "the rider's head is out of the picture";
    EXPECT_TRUE(InView(eye, look, rule.fovDegrees, Vec3(0.f, 0.3f, 0.f))) << "the bike is out of the picture";
    EXPECT_TRUE(InView(eye, look, rule.fovDegrees, Vec3(0.f, 0.f, 8.f))) << "the road ahead is out of the picture";
    EXPECT_GT(eye.y, tower.top) << "the camera is inside or under the stack";
  }
  // A low stack: the authored shot as it stands.
  mc::CargoTower low;
  low.top = 1.f;
  const mc::RideFraming plain = rule.Frame(low);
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
  moto->AddItem(mc::ItemType::Money, 12);
  moto->AddItem(mc::ItemType::Box, 12);
  Frames(2);
  EXPECT_GT(cam->followOffset.y, authored.y + 0.5f) << "the camera stayed down behind a full stack";
  moto->Reset();
  Frames(2);
  EXPECT_NEAR(authored.y, cam->followOffset.y, 0.01f);
  EXPECT_NEAR(authored.z, cam->followOffset.z, 0.01f);
}

}  // namespace
