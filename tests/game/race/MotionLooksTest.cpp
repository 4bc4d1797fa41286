// The small motions the models ride on: wheels rolling with their owner, and the tumble of
// something knocked over on the road.
#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "app/GameComponents.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/World.h"
#include "engine/view/EngineModules.h"
#include "game/race/HitTumble.h"
#include "game/race/WheelSpin.h"

namespace race_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class MotionLooks : public ::testing::Test {
 protected:
  eng::World world;
  MotionLooks() {
    eng::RegisterEngineModules();
    mc::RegisterGameComponents();
  }
  eng::SceneObject* Make(const char* name, eng::Vec3 at = eng::Vec3(0.f), eng::Transform* parent = nullptr) {
    eng::SceneObject* o = world.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
};

float AngleBetween(const eng::Quat& a, const eng::Quat& b) {
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

TEST_F(MotionLooks, WheelsRollByTheDistanceAlongTheHeadingAndBackWhenReversing) {
  eng::SceneObject* bike = Make("Bike");
  eng::SceneObject* wheel = Make("Wheel", {0, 0.3f, -0.7f}, bike->transform());
  const eng::Quat authored = eng::Quaternion::Euler(0.f, 0.f, 90.f);
  wheel->transform()->SetLocalRotation(authored);
  auto* spin = bike->AddComponent<mc::WheelSpin>();
  spin->wheels = {wheel->transform()};
  spin->radius = 0.5f;
  Frames(1);  // the first frame only notes where it is
  // A wheel of radius 0.5 turns a quarter over pi/4 along the heading (-z).
  bike->transform()->SetPosition({0, 0, -0.25f * 3.14159265f});
  Frames(1);
  EXPECT_NEAR(spin->Angle(), 90.f, 0.05f);
  EXPECT_NEAR(AngleBetween(wheel->transform()->localRotation(), authored), 90.f, 0.1f);
  // Sideways (a lane change) does not roll them.
  bike->transform()->SetPosition({2.f, 0, -0.25f * 3.14159265f});
  Frames(1);
  EXPECT_NEAR(spin->Angle(), 90.f, 0.05f);
  bike->transform()->SetPosition({2.f, 0, 0});
  Frames(1);
  EXPECT_NEAR(spin->Angle(), 0.f, 0.05f);
  EXPECT_NEAR(AngleBetween(wheel->transform()->localRotation(), authored), 0.f, 0.1f);
}

class Tumble : public MotionLooks {
 protected:
  eng::SceneObject* animal = nullptr;
  eng::SceneObject* figure = nullptr;
  eng::SceneObject* leg = nullptr;
  mc::HitTumble* tumble = nullptr;
  Tumble() {
    animal = Make("Animal", {3, 0, 0});
    figure = Make("Figure", eng::Vec3(0.f), animal->transform());
    leg = Make("FrontLeg", {0, 0.5f, 0.4f}, figure->transform());
    tumble = animal->AddComponent<mc::HitTumble>();
    tumble->body = figure->transform();
    tumble->limbs = {leg->transform()};
    tumble->pivotHeight = 0.5f;
  }
  eng::Vec3 Up() const { return figure->transform()->rotation() * eng::Vec3(0, 1, 0); }
};

TEST_F(Tumble, AHitThrowsTheBodyAlongItInAnArcAndLeavesItLyingOverOnTheGround) {
  Frames(1);
  animal->SendMessage("Dead", std::any(eng::Vec3(0, 0, 10)));  // a rider riding along +z at 10
  EXPECT_TRUE(tumble->Tumbling());
  Frames(static_cast<int>(tumble->FlightTime() * 30.f));  // halfway
  const eng::Vec3 mid = figure->transform()->localPosition();
  EXPECT_GT(mid.y, 0.3f);
  EXPECT_GT(mid.z, 0.3f);
  EXPECT_GT(AngleBetween(leg->transform()->localRotation(), eng::Quat(1, 0, 0, 0)), 20.f);
  Frames(static_cast<int>(tumble->FlightTime() * 40.f));
  EXPECT_TRUE(tumble->Down());
  // Tipped over away from the rider: its up now points along the hit, its centre back at the
  // height it turned about, thrown 0.35 × 10 m/s for its time in the air.
  EXPECT_NEAR(Up().z, 1.f, 1e-3f);
  const eng::Vec3 end = figure->transform()->localPosition();
  EXPECT_NEAR(end.y, 0.5f, 1e-3f);
  EXPECT_NEAR(end.z, 3.5f * tumble->FlightTime() - 0.5f, 1e-3f);
  EXPECT_NEAR(end.x, 0.f, 1e-4f);
  // A second hit while it lies there changes nothing; switched on again it stands as authored.
  animal->SendMessage("Dead", std::any(eng::Vec3(10, 0, 0)));
  Frames(5);
  EXPECT_EQ(figure->transform()->localPosition(), end);
  animal->SetActive(false);
  animal->SetActive(true);
  EXPECT_EQ(figure->transform()->localPosition(), eng::Vec3(0.f));
  EXPECT_NEAR(Up().y, 1.f, 1e-4f);
  EXPECT_FALSE(tumble->Tumbling());
}

TEST_F(Tumble, TheHitIsTakenInTheBodysParentSpaceAndAStandingHitFellsItBackward) {
  animal->transform()->SetLocalRotation(eng::Quaternion::Euler(0.f, 90.f, 0.f));  // walking along +x
  Frames(1);
  animal->SendMessage("Dead", std::any(eng::Vec3(0, 0, 10)));
  Frames(120);
  // In the world the body still fell along +z, the way the rider was going.
  EXPECT_NEAR(Up().z, 1.f, 1e-3f);
  EXPECT_GT(figure->transform()->position().z, 0.5f);

  eng::SceneObject* other = Make("Other");
  eng::SceneObject* body = Make("Figure", eng::Vec3(0.f), other->transform());
  auto* t = other->AddComponent<mc::HitTumble>();
  t->body = body->transform();
  Frames(1);
  other->SendMessage("Dead", std::any(eng::Vec3(0.f)));
  Frames(120);
  EXPECT_NEAR((body->transform()->rotation() * eng::Vec3(0, 1, 0)).z, -1.f, 1e-3f);
  // No throw: it only turns over about its centre, so its feet end up where it faced.
  EXPECT_NEAR(body->transform()->localPosition().z, t->pivotHeight, 1e-3f);
}

}  // namespace
}  // namespace race_test
