// Virtual cameras on their own: where the body puts them for each binding, aiming, and damping
// that is the same at any frame rate.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// Drives virtual cameras by hand: a test builds a World, sets the camera's fields, calls
// UpdateCameraState with a chosen time step and reads the pose from State(). The World is never
// ticked here, so the number and length of the updates are the ones written in the test. A
// camera's first update snaps to its goal, which lets the placement test check a settled position
// after one call; the damping test uses that snap up before it moves the target. Vectors are
// compared per axis, so the tolerance bounds each component and not the distance.
void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct FollowCase {
  std::string name;
  VirtualCameraBody body;
  FollowBinding binding;
  Vec3 targetEuler;
  Vec3 expected;
};

class FollowOffset : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowOffset, PlacesTheCamera) {
  const FollowCase& c = GetParam();
  World world;
  Transform* target = world.CreateObject("Bike")->transform();
  target->SetPosition(Vec3{1, 0, 2});
  // The offset below is (0, 2, -5) from a target at (1, 0, 2). With yaw 90 its -5 along z becomes
  // -5 along x, giving (-4, 2, 2); in world space it is added unturned, giving (1, 2, -3).
  target->SetEulerAngles(c.targetEuler);
  auto* vc = world.CreateObject("Shot")->AddComponent<VirtualCamera>();
  // A start that no other case expects, so a body that moves nothing can be told from one that
  // places the camera.
  vc->transform()->SetPosition(Vec3{7, 7, 7});
  vc->follow = target;
  vc->body = c.body;
  vc->bindingMode = c.binding;
  vc->followOffset = Vec3{0, 2, -5};
  // Aiming is switched off so that the case depends on the body alone.
  vc->aim = VirtualCameraAim::DoNothing;
  vc->UpdateCameraState(1.f / 60);
  ExpectNear(vc->State().position, c.expected, 1e-4f, c.name);
  ExpectNear(vc->transform()->position(), c.expected, 1e-4f, "transform follows the state");
}

// Euler (0, 90, 0) turns +z to +x; pitching 30 degrees first tips the offset up behind the bike.
INSTANTIATE_TEST_SUITE_P(
    VirtualCamera, FollowOffset,
    ::testing::Values(
        FollowCase{
            "TargetSpace", VirtualCameraBody::Transposer, FollowBinding::TargetSpace, {0, 90, 0}, {-4, 2, 2}},
        FollowCase{"TargetSpacePitched",
                   VirtualCameraBody::Transposer,
                   FollowBinding::TargetSpace,
                   {30, 90, 0},
                   {1 - 5 * 0.8660254f + 1.f, 2 * 0.8660254f + 2.5f, 2}},
        FollowCase{"YawOnlyIgnoresPitch",
                   VirtualCameraBody::Transposer,
                   FollowBinding::TargetYawWorldUp,
                   {30, 90, 0},
                   {-4, 2, 2}},
        FollowCase{
            "WorldSpace", VirtualCameraBody::Transposer, FollowBinding::WorldSpace, {30, 90, 0}, {1, 2, -3}},
        FollowCase{"HardLock",
                   VirtualCameraBody::HardLockToTarget,
                   FollowBinding::TargetSpace,
                   {30, 90, 0},
                   {1, 0, 2}},
        FollowCase{"DoNothingStays",
                   VirtualCameraBody::DoNothing,
                   FollowBinding::TargetSpace,
                   {0, 90, 0},
                   {7, 7, 7}}),
    [](const auto& info) { return info.param.name; });

TEST(VirtualCamera, AimsAtTheLookAtTargetOrCopiesTheFollowTarget) {
  World world;
  Transform* target = world.CreateObject("Bike")->transform();
  target->SetPosition(Vec3{0, 1, 10});
  target->SetEulerAngles(Vec3{0, 45, 0});
  auto* vc = world.CreateObject("Shot")->AddComponent<VirtualCamera>();
  vc->follow = target;
  vc->lookAt = target;
  vc->bindingMode = FollowBinding::WorldSpace;
  vc->followOffset = Vec3{0, 4, -8};
  vc->lookAtOffset = Vec3{0, 1, 0};
  vc->UpdateCameraState(1.f / 60);
  // The aim point is the target at (0, 1, 10) plus the offset (0, 1, 0). The direction is taken
  // from the position the camera reports, so this check holds wherever the body put it; from (0,
  // 5, 2) it would be (0, -3, 8) before normalizing.
  const Vec3 toTarget = glm::normalize(Vec3{0, 2, 10} - vc->State().position);
  ExpectNear(vc->State().rotation * Vector3::forward, toTarget, 1e-5f, "look at");

  // The same camera switches its aim between updates, and one update must be enough to take over
  // the target's 45 degree yaw.
  vc->aim = VirtualCameraAim::SameAsFollowTarget;
  vc->UpdateCameraState(1.f / 60);
  EXPECT_LT(Quaternion::Angle(vc->State().rotation, target->rotation()), 0.01f);
}

TEST(VirtualCamera, DampingClosesAllButOnePercentInItsTimeAtAnyFrameRate) {
  World world;
  Transform* target = world.CreateObject("Bike")->transform();
  // Each camera gets its first update while the target is still at the origin. Without that, the
  // move to x = 10 would be snapped and not damped.
  auto make = [&](const char* name) {
    auto* vc = world.CreateObject(name)->AddComponent<VirtualCamera>();
    vc->follow = target;
    vc->bindingMode = FollowBinding::WorldSpace;
    // With no offset the camera's goal is the target itself, so its x can be read directly as
    // progress towards 10.
    vc->followOffset = Vector3::zero;
    vc->positionDamping = 0.5f;
    vc->aim = VirtualCameraAim::DoNothing;
    vc->UpdateCameraState(1.f / 60);  // the first update snaps
    return vc;
  };
  auto* fast = make("At60");
  auto* slow = make("At20");
  ExpectNear(fast->State().position, Vector3::zero, 1e-6f, "snapped");
  target->SetPosition(Vec3{10, 0, 0});
  // Both loops cover 0.5 s, the damping time: 30 steps of 1/60 and 10 steps of 1/20. One percent
  // of 10 is left, hence 9.9. A step that leaves 0.01^(dt / 0.5) of the gap gives this at either
  // rate, about 0.858 per short step and 0.631 per long one.
  for (int i = 0; i < 30; ++i) fast->UpdateCameraState(1.f / 60);
  for (int i = 0; i < 10; ++i) slow->UpdateCameraState(1.f / 20);
  EXPECT_NEAR(fast->State().position.x, 9.9f, 1e-3f);
  EXPECT_NEAR(slow->State().position.x, fast->State().position.x, 1e-3f);

  // Re-enabling a shot forgets its old state: it starts on its target again.
  slow->SetEnabled(false);
  slow->SetEnabled(true);
  target->SetPosition(Vec3{-4, 0, 0});
  slow->UpdateCameraState(1.f / 60);
  // A damped step from 9.9 would still be far from -4 after one frame, so equality shows that the
  // update snapped.
  EXPECT_FLOAT_EQ(slow->State().position.x, -4.f);
}

}  // namespace
