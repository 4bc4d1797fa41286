// Joints keep limbs together; ray casts find the nearest collider for ground checks.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"
#include "tests/support/LogCapture.h"

namespace physics_test {
namespace {

using eng::Vec3;

// Each pass builds a kinematic shoulder and a dynamic arm, lets gravity act for 1.5 s and then
// compares two world points. What the joint type allows shows in the arm's height, while the
// anchor has to hold for all three types.
TEST_F(PhysicsFixture, JointsHoldTheAnchorWhileTheBodySwings) {
  struct Case {
    const char* name;
    eng::Joint::Type type;
  };
  const Case cases[] = {{"hinge", eng::Joint::Type::Hinge},
                        {"character", eng::Joint::Type::Character},
                        {"fixed", eng::Joint::Type::Fixed}};
  // The rigs of earlier passes stay in the world, so each pass is set 10 units further along z to
  // keep them from touching.
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A kinematic shoulder with an arm hanging sideways from it, anchored at the shoulder.
    eng::SceneObject* shoulder = Object("Shoulder", Vec3(0.f, 5.f, z));
    Box(shoulder, Vec3(0.2f));
    eng::Rigidbody* torso = Body(shoulder, true);
    eng::SceneObject* arm = Object("Arm", Vec3(1.f, 5.f, z));
    auto* cap = arm->AddComponent<eng::CapsuleCollider>();
    cap->radius = 0.1f;
    cap->height = 1.f;
    cap->direction = 0;
    Body(arm, false, 1.f, true);
    auto* joint = arm->AddComponent<eng::Joint>();
    joint->type = c.type;
    joint->connectedBody = torso;
    // The anchor is in the arm's own space: the arm stands at x = 1, so -1 lands on the shoulder
    // at x = 0.
    joint->anchor = Vec3(-1.f, 0.f, 0.f);
    joint->axis = Vec3(0.f, 0.f, 1.f);
    joint->swingAxis = Vec3(0.f, 1.f, 0.f);
    Frames(90);
    EXPECT_TRUE(joint->IsActive());
    // Taking the anchor through the arm's present pose makes the check independent of how far the
    // arm has swung.
    const Vec3 anchorWorld = arm->transform()->TransformPoint(joint->anchor);
    EXPECT_NEAR(glm::distance(anchorWorld, shoulder->transform()->position()), 0.f, 0.05f);
    // A fixed joint also locks rotation, so the arm must still be level at y = 5; the other two
    // must have let it drop by more than 0.2.
    if (c.type == eng::Joint::Type::Fixed) {
      EXPECT_NEAR(arm->transform()->position().y, 5.f, 0.05f);
    } else {
      EXPECT_LT(arm->transform()->position().y, 4.8f) << "the arm swings down";
    }
    z += 10.f;
  }
  // Nothing is destroyed between passes, so the joints of all three cases are still counted.
  EXPECT_EQ(physics->JointCount(), 3);
}

TEST_F(PhysicsFixture, HingeLimitsStopTheSwing) {
  // A 1 m bar hinged at one end, starting level: the deepest its centre gets shows the limit
  // (a soft one: the falling bar overshoots it by a degree or two).
  struct Case {
    const char* name;
    bool useLimits;
    float minDrop, maxDrop;
  };
  // The centre is 0.5 from the hinge, so at 10 degrees it has dropped 0.5 * sin(10°), about 0.087.
  // The accepted window is then about 0.069 to 0.130. A free bar hangs straight down at its
  // lowest, a drop of 0.5.
  const float limited = 0.5f * std::sin(10.f * eng::Mathf::Deg2Rad);
  const Case cases[] = {{"limited to 10 degrees", true, limited * 0.8f, limited * 1.5f},
                        {"free", false, 0.45f, 0.55f}};
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::SceneObject* shoulder = Object("Shoulder", Vec3(0.f, 5.f, z));
    eng::Rigidbody* torso = Body(shoulder, true);
    eng::SceneObject* arm = Object("Arm", Vec3(0.5f, 5.f, z));
    Box(arm, Vec3(1.f, 0.1f, 0.1f));
    Body(arm, false, 1.f, true);
    auto* joint = arm->AddComponent<eng::Joint>();
    // The joint's type is left at its default here, so this test relies on that default turning
    // about the axis like a hinge.
    joint->connectedBody = torso;
    joint->anchor = Vec3(-0.5f, 0.f, 0.f);
    joint->axis = Vec3(0.f, 0.f, 1.f);
    // The angles below are set in both cases, so the free case also shows that they have no effect
    // while this flag is off.
    joint->useLimits = c.useLimits;
    joint->minAngle = -10.f;
    joint->maxAngle = 10.f;
    // The bar rises again after its lowest point, so the height is sampled after every tick rather
    // than once at the end as Frames would allow.
    float deepest = 0.f;
    for (int i = 0; i < 120; ++i) {
      world.Tick(kFrame);
      deepest = std::max(deepest, 5.f - arm->transform()->position().y);
    }
    EXPECT_GT(deepest, c.minDrop);
    EXPECT_LT(deepest, c.maxDrop);
    z += 10.f;
  }
}

// The log capture has to exist before the first tick so that it sees the warning. Three frames
// with a count of one show that the joint doesn't repeat it while it waits.
TEST_F(PhysicsFixture, JointWithoutItsOwnBodyWarnsOnceAndWaits) {
  testing_support::LogCapture capture;
  eng::SceneObject* o = Object("Limb", Vec3(0.f));
  auto* joint = o->AddComponent<eng::Joint>();
  Frames(3);
  EXPECT_FALSE(joint->IsActive());
  EXPECT_EQ(capture.Count("Joint on 'Limb' needs a Rigidbody on the same object"), 1);
  // No connectedBody is given, so the joint ties the limb to the world. Adding the body is enough;
  // the joint itself isn't touched again.
  Body(o, false);
  Frames(3);
  EXPECT_TRUE(joint->IsActive()) << "joined to the world once the body exists";
}

// Shared scene for the ray tests. The ground's top face is at y = 0, and a trigger cube spans y 1
// to 3 and -1 to 1 in x and z, so rays cast down at x = 5 pass clear of it.
class RaycastTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    ground = Object("Ground", Vec3(0.f, -0.5f, 0.f));
    Box(ground, Vec3(20.f, 1.f, 20.f));
    eng::SceneObject* zone = Object("Zone", Vec3(0.f, 2.f, 0.f));
    Box(zone, Vec3(2.f), true);
  }
  eng::SceneObject* ground = nullptr;
};

TEST_F(RaycastTest, FindsTheNearestColliderAlongTheRay) {
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    bool triggers;
    const char* hitName;  // null: a miss
    float distance;
    Vec3 normal;
  };
  // From y = 5 the zone's top at y = 3 is 2 away and the ground 5. The sideways ray starts 4 from
  // the zone's face at x = -1; its direction has length 2, which shows that distances are in world
  // units and not multiples of the direction.
  const Case cases[] = {
      {"ground check from above", {5, 1, 0}, {0, -1, 0}, 10.f, false, "Ground", 1.f, {0, 1, 0}},
      {"too short to reach", {5, 1, 0}, {0, -1, 0}, 0.5f, false, nullptr, 0, {}},
      {"triggers skipped by default", {0, 5, 0}, {0, -1, 0}, 10.f, false, "Ground", 5.f, {0, 1, 0}},
      {"triggers on request", {0, 5, 0}, {0, -1, 0}, 10.f, true, "Zone", 2.f, {0, 1, 0}},
      {"sideways into the zone", {-5, 2, 0}, {2, 0, 0}, 100.f, true, "Zone", 4.f, {-1, 0, 0}},
      {"pointing away", {5, 1, 0}, {0, 1, 0}, 100.f, false, nullptr, 0, {}},
      {"zero direction", {5, 1, 0}, {0, 0, 0}, 100.f, false, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::RaycastHit hit;
    const bool got = physics->Raycast(c.origin, c.direction, hit, c.maxDistance, c.triggers);
    ASSERT_EQ(got, c.hitName != nullptr);
    // A miss has no name to compare, and normalizing the zero direction further down would divide
    // by zero.
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.hitName);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.f, 1e-3f);
  }
}

TEST_F(RaycastTest, SeesCollidersWhereTheirTransformsStandNow) {
  // Moved by a script between steps, and switched off: the ray sees both at once.
  ground->transform()->SetPosition(Vec3(0.f, -2.5f, 0.f));
  eng::RaycastHit hit;
  // No tick runs between the move and the ray. The ground's top is now at y = -2, so the distance
  // is 3; a stale pose would give 1.
  ASSERT_TRUE(physics->Raycast(Vec3(5.f, 1.f, 0.f), Vec3(0.f, -1.f, 0.f), hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
  ground->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics->Raycast(Vec3(5.f, 1.f, 0.f), Vec3(0.f, -1.f, 0.f)));
}

TEST_F(RaycastTest, HitOnABodyNamesTheBody) {
  eng::SceneObject* bike = Object("Bike", Vec3(5.f, 0.f, 5.f));
  eng::Rigidbody* rb = Body(bike, true);
  // The wheel has a collider but no body of its own, so the hit must report the wheel's transform
  // together with the body of its parent. The wheel's top is at y = 1, which is 4 below the ray's
  // start and above the ground.
  eng::SceneObject* wheel = Object("Wheel", Vec3(5.f, 0.5f, 5.f), bike->transform());
  wheel->AddComponent<eng::SphereCollider>()->radius = 0.5f;
  eng::RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(5.f, 5.f, 5.f), Vec3(0.f, -1.f, 0.f), hit));
  EXPECT_EQ(hit.transform(), wheel->transform());
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
