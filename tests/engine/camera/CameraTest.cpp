// The camera's point conversions (round trips over poses, lenses and screen sizes; the centre;
// which way is up and right), its matrices' depth range, and which camera is the main one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct LensCase {
  std::string name;
  Vec3 position;
  Vec3 euler;
  float fov;
  bool orthographic;
  Vec2 screen;
};

class ScreenRoundTrip : public ::testing::TestWithParam<LensCase> {};

TEST_P(ScreenRoundTrip, WorldToScreenAndBack) {
  const LensCase& c = GetParam();
  World world;
  auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->transform()->SetPosition(c.position);
  cam->transform()->SetEulerAngles(c.euler);
  cam->fieldOfView = c.fov;
  cam->orthographic = c.orthographic;
  const Transform* t = cam->transform();
  const std::vector<Vec3> localPoints{{0, 0, 5}, {1.5f, -2, 12}, {-3, 4, 40}, {0.2f, 0.1f, 0.5f}};
  for (const Vec3& lp : localPoints) {
    const Vec3 p = t->position() + t->rotation() * lp;
    const Vec3 s = cam->WorldToScreenPoint(p, c.screen);
    EXPECT_NEAR(s.z, lp.z, 1e-3f) << "depth is the distance along forward";
    ExpectNear(cam->ScreenToWorldPoint(s, c.screen), p, 2e-3f, c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Camera, ScreenRoundTrip,
    ::testing::Values(LensCase{"AtOriginPortrait", {0, 0, 0}, {0, 0, 0}, 60, false, {540, 960}},
                      LensCase{"TurnedAndRaised", {3, 8, -20}, {20, 135, 0}, 45, false, {1080, 1920}},
                      LensCase{"RolledLandscape", {-5, 1, 2}, {-10, -30, 15}, 75, false, {1920, 1080}},
                      LensCase{"Orthographic", {0, 10, 0}, {90, 0, 0}, 60, true, {540, 960}}),
    [](const auto& info) { return info.param.name; });

TEST(Camera, PointAheadIsAtTheCentreUpIsUpRightIsRight) {
  World world;
  auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->transform()->SetPosition(Vec3{1, 2, 3});
  cam->transform()->SetEulerAngles(Vec3{0, 90, 0});  // looking along +x, right is -z
  const Vec2 screen{540, 960};
  const Vec3 centre = cam->WorldToScreenPoint(Vec3{11, 2, 3}, screen);
  ExpectNear(centre, Vec3{270, 480, 10}, 1e-3f, "ahead");
  // Bottom-left origin, y up: a point above the axis is higher on screen; the camera's right
  // (world -z here) is to the right.
  EXPECT_GT(cam->WorldToScreenPoint(Vec3{11, 3, 3}, screen).y, 480.f);
  EXPECT_GT(cam->WorldToScreenPoint(Vec3{11, 2, 2}, screen).x, 270.f);
  EXPECT_LT(cam->WorldToScreenPoint(Vec3{-9, 2, 3}, screen).z, 0.f);  // behind
}

TEST(Camera, RayThroughTheCentreIsForwardFromTheNearPlane) {
  World world;
  auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->transform()->SetEulerAngles(Vec3{30, 0, 0});
  cam->nearClipPlane = 0.5f;
  const Vec2 screen{540, 960};
  const Ray r = cam->ScreenPointToRay(Vec2{270, 480}, screen);
  ExpectNear(r.direction, cam->transform()->forward(), 1e-5f, "direction");
  ExpectNear(r.origin, cam->transform()->forward() * 0.5f, 1e-5f, "origin");
  // Any ray passes through the world points of its screen point at every depth.
  const Ray corner = cam->ScreenPointToRay(Vec2{0, 960}, screen);
  const Vec3 far = cam->ScreenToWorldPoint(Vec3{0, 960, 50}, screen);
  const float along = glm::dot(far - corner.origin, corner.direction);
  ExpectNear(corner.GetPoint(along), far, 1e-3f, "corner");
}

TEST(Camera, ClipPlanesMapToTheGlDepthRange) {
  World world;
  auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->transform()->SetPosition(Vec3{0, 0, -10});
  cam->nearClipPlane = 1;
  cam->farClipPlane = 100;
  const Mat4 vp = cam->ProjectionMatrix(0.5625f) * cam->ViewMatrix();
  const Vec4 nearClip = vp * Vec4{0, 0, -9, 1}, farClip = vp * Vec4{0, 0, 90, 1};
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.f, 1e-4f);
}

struct CamSpec {
  std::string name;
  std::string tag;
  float depth;
  bool enabled;
  bool active;
};

struct MainCase {
  std::string title;
  std::vector<CamSpec> cams;
  std::string expected;  // "" for none
};

class MainCamera : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainCamera, PicksTaggedEnabledHighestDepth) {
  const MainCase& c = GetParam();
  World world;
  for (const CamSpec& s : c.cams) {
    SceneObject* o = world.CreateObject(s.name);
    o->tag = s.tag;
    auto* cam = o->AddComponent<Camera>();
    cam->depth = s.depth;
    cam->SetEnabled(s.enabled);
    o->SetActive(s.active);
  }
  Camera* m = Camera::main();
  EXPECT_EQ(m ? m->gameObject()->name : std::string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, MainCamera,
    ::testing::Values(
        MainCase{"NoneTagged", {{"A", "Untagged", 0, true, true}}, ""},
        MainCase{"OnlyTagged", {{"A", "Untagged", 5, true, true}, {"B", "MainCamera", 0, true, true}}, "B"},
        MainCase{
            "HighestDepth", {{"A", "MainCamera", 1, true, true}, {"B", "MainCamera", 3, true, true}}, "B"},
        MainCase{"DisabledSkipped",
                 {{"A", "MainCamera", 1, true, true}, {"B", "MainCamera", 3, false, true}},
                 "A"},
        MainCase{"InactiveSkipped",
                 {{"A", "MainCamera", 1, true, true}, {"B", "MainCamera", 3, true, false}},
                 "A"}),
    [](const auto& info) { return info.param.title; });

TEST(Camera, MainFollowsTheCurrentWorldAndForgetsDestroyedCameras) {
  auto world = std::make_unique<World>();
  SceneObject* o = world->CreateObject("Cam");
  o->tag = "MainCamera";
  o->AddComponent<Camera>();
  EXPECT_NE(Camera::main(), nullptr);
  world->Destroy(o);
  world->Tick(1.0 / 60);
  EXPECT_EQ(Camera::main(), nullptr);
  world.reset();
  World other;
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
