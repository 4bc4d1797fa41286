// The camera's point conversions (round trips over poses, lenses, screen sizes and rects; the
// centre; which way is up and right), its rect in pixels, its matrices' depth range, and which
// camera is the main one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// Compares each axis by itself, so tol bounds the error per component and not the distance between
// the points.
void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A camera pose, a lens and a screen size to convert points with. The field of view has no say in
// the expected size when orthographic is set.
struct LensCase {
  std::string name;
  Vec3 position;
  Vec3 euler;
  float fov;
  bool orthographic;
  Vec2 screen;
  // Fractions of the screen as x, y, width, height; cases that leave it out use the whole screen.
  Vec4 rect{0, 0, 1, 1};
};

class ScreenRoundTrip : public ::testing::TestWithParam<LensCase> {};

// Sends points to the screen and back, then checks where known points land, using the rect in
// pixels.
TEST_P(ScreenRoundTrip, WorldToScreenAndBack) {
  const LensCase& c = GetParam();
  World world;
  auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->transform()->SetPosition(c.position);
  cam->transform()->SetEulerAngles(c.euler);
  cam->fieldOfView = c.fov;
  cam->orthographic = c.orthographic;
  cam->rect = c.rect;
  const Transform* t = cam->transform();
  // In the camera's own space, x to the right, y up and z forward, so z is also the depth expected
  // after the conversion. The points range from close to the lens to far away.
  const std::vector<Vec3> localPoints{{0, 0, 5}, {1.5f, -2, 12}, {-3, 4, 40}, {0.2f, 0.1f, 0.5f}};
  for (const Vec3& lp : localPoints) {
    const Vec3 p = t->position() + t->rotation() * lp;
    const Vec3 s = cam->WorldToScreenPoint(p, c.screen);
    EXPECT_NEAR(s.z, lp.z, 1e-3f) << "depth is the distance along forward";
    ExpectNear(cam->ScreenToWorldPoint(s, c.screen), p, 2e-3f, c.name);
  }
  // The way back alone would pass with the rect left out both ways: where the points land is
  // checked too. Straight ahead is the rect's centre; the edges of the view are its edges.
  cam->SetPixelSize(c.screen);
  const Vec4 r = cam->pixelRect();
  const Vec3 ahead = cam->WorldToScreenPoint(t->position() + t->forward() * 7.f, c.screen);
  ExpectNear(ahead, Vec3{r.x + r.z * 0.5f, r.y + r.w * 0.5f, 7.f}, 1e-2f, c.name + " ahead");
  ExpectNear(cam->WorldToViewportPoint(t->position() + t->forward() * 7.f), Vec3{0.5f, 0.5f, 7.f}, 1e-4f,
             c.name + " viewport centre");
  // Half the height of the view at a depth of 10: for a 60 degree lens tan(30°) * 10 is about
  // 5.77. An orthographic view has the same half height at any depth.
  const float halfH = c.orthographic ? cam->orthographicSize : std::tan(c.fov * 0.5f * Mathf::Deg2Rad) * 10.f;
  // The width follows from the aspect of the rect, not of the screen; with a partial rect the two
  // differ and the corner would be missed.
  const Vec3 topRight = t->position() + t->rotation() * Vec3{halfH * r.z / r.w, halfH, 10.f};
  ExpectNear(cam->WorldToScreenPoint(topRight, c.screen), Vec3{r.x + r.z, r.y + r.w, 10.f}, 2e-2f,
             c.name + " top right");
  const Ray ray = cam->ScreenPointToRay(Vec2{r.x + r.z, r.y + r.w}, c.screen);
  // For a ray direction of unit length, the dot product is the distance along the ray to the point
  // nearest the corner. If that point is the corner itself, the ray passes through it.
  const float along = glm::dot(topRight - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), topRight, 1e-2f, c.name + " ray through the corner");
}

// The poses include pitch, yaw and roll together, so a wrong rotation order or a swapped axis
// shows up, and the partial rects cover an offset in each direction.
INSTANTIATE_TEST_SUITE_P(
    Camera, ScreenRoundTrip,
    ::testing::Values(LensCase{"AtOriginPortrait", {0, 0, 0}, {0, 0, 0}, 60, false, {540, 960}},
                      LensCase{"TurnedAndRaised", {3, 8, -20}, {20, 135, 0}, 45, false, {1080, 1920}},
                      LensCase{"RolledLandscape", {-5, 1, 2}, {-10, -30, 15}, 75, false, {1920, 1080}},
                      LensCase{"Orthographic", {0, 10, 0}, {90, 0, 0}, 60, true, {540, 960}},
                      // Above a strip along the bottom, as when a banner takes it.
                      LensCase{"AboveABottomStrip", {3, 8, -20}, {20, 135, 0}, 60, false, {540, 960}, {0, 0.07f, 1, 0.93f}},
                      LensCase{"RightHalf", {-5, 1, 2}, {-10, -30, 15}, 45, false, {1080, 1920}, {0.5f, 0, 0.5f, 1}},
                      LensCase{"OrthographicInset", {0, 10, 0}, {90, 0, 0}, 60, true, {540, 960}, {0.1f, 0.2f, 0.6f, 0.5f}}),
    [](const auto& info) { return info.param.name; });

// Checks directions against fixed world points, because a round trip would still pass with an axis
// flipped both ways.
TEST(Camera, PointAheadIsAtTheCentreUpIsUpRightIsRight) {
  World world;
  auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->transform()->SetPosition(Vec3{1, 2, 3});
  cam->transform()->SetEulerAngles(Vec3{0, 90, 0});  // looking along +x, right is -z
  const Vec2 screen{540, 960};
  // The point is 10 units along +x from the camera, so it lands in the middle of 540 x 960 with
  // depth 10.
  const Vec3 centre = cam->WorldToScreenPoint(Vec3{11, 2, 3}, screen);
  ExpectNear(centre, Vec3{270, 480, 10}, 1e-3f, "ahead");
  // Bottom-left origin, y up: a point above the axis is higher on screen; the camera's right
  // (world -z here) is to the right.
  EXPECT_GT(cam->WorldToScreenPoint(Vec3{11, 3, 3}, screen).y, 480.f);
  EXPECT_GT(cam->WorldToScreenPoint(Vec3{11, 2, 2}, screen).x, 270.f);
  // The depth is signed: a point 10 units behind gives a negative z, which is how callers can tell
  // it from one in front.
  EXPECT_LT(cam->WorldToScreenPoint(Vec3{-9, 2, 3}, screen).z, 0.f);  // behind
}

// The camera stands at the world origin, so the ray's expected start is simply forward times the
// near distance of 0.5.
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

// A rect in fractions, a window size, and the whole pixels they should turn into.
struct RectCase {
  std::string name;
  Vec4 rect;
  Vec2 screen;
  Vec4 pixels;  // x, y, width, height
  // Set where the rect leaves no usable area and the camera falls back to the whole window.
  bool warns;
};

class CameraPixelRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(CameraPixelRect, IsWholePixelsInsideTheScreenAndSetsTheAspect) {
  const RectCase& c = GetParam();
  testing_support::LogCapture logs;
  World world;
  auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
  cam->rect = c.rect;
  cam->SetPixelSize(c.screen);
  EXPECT_EQ(cam->pixelRect(), c.pixels);
  EXPECT_FLOAT_EQ(cam->aspect(), c.pixels.z / c.pixels.w);
  // Asks a second time so that the count below also proves the warning is not repeated on each
  // call.
  cam->pixelRect();
  EXPECT_EQ(logs.Count("Camera: the rect of camera Cam leaves nothing to draw on; drawing on the whole window"),
            c.warns ? 1 : 0);
}

// On the dense screen 0.07 of 1920 is 134.4, so the strip ends at row 134 and 1786 rows remain.
// The hanging rect runs from -0.25 to 0.5 across and 0.5 to 1.3 up; cut to the window that is 0 to
// 270 and 480 to 960.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraPixelRect,
    ::testing::Values(
        RectCase{"WholeWindow", {0, 0, 1, 1}, {540, 960}, {0, 0, 540, 960}, false},
        // 0.07 of 960 is 67.2 rows: the edge goes to a whole row, the top stays at the window's.
        RectCase{"AboveABottomStrip", {0, 0.07f, 1, 0.93f}, {540, 960}, {0, 67, 540, 893}, false},
        RectCase{"AboveABottomStripOnADenseScreen", {0, 0.07f, 1, 0.93f}, {1080, 1920}, {0, 134, 1080, 1786}, false},
        RectCase{"HangingOverTheEdgesIsCut", {-0.25f, 0.5f, 0.75f, 0.8f}, {540, 960}, {0, 480, 270, 480}, false},
        RectCase{"EmptyFallsBackToTheWindow", {0.2f, 0.2f, 0, 0.5f}, {540, 960}, {0, 0, 540, 960}, true},
        RectCase{"OutsideFallsBackToTheWindow", {1.5f, 0, 1, 1}, {540, 960}, {0, 0, 540, 960}, true},
        RectCase{"NotANumberFallsBackToTheWindow", {0, std::nanf(""), 1, 1}, {540, 960}, {0, 0, 540, 960}, true}),
    [](const auto& info) { return info.param.name; });

// With the camera at z = -10, the near plane at 1 lies at world z = -9 and the far plane at 100
// lies at z = 90. After the division by w these must give -1 and 1, the OpenGL range, and not 0
// and 1.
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

// One camera to create; depth here is the camera's rank among others, not a distance.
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

// Creates the cameras of a case and compares the name of the chosen one. No camera at all is
// turned into an empty name, which matches the cases that expect none.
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

// In the two skipped cases B has the higher depth, so A can win only if B is really left out of
// the choice.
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

// Covers the two ways a remembered camera could go stale: its object is destroyed, or its world
// is.
TEST(Camera, MainFollowsTheCurrentWorldAndForgetsDestroyedCameras) {
  auto world = std::make_unique<World>();
  SceneObject* o = world->CreateObject("Cam");
  o->tag = "MainCamera";
  o->AddComponent<Camera>();
  EXPECT_NE(Camera::main(), nullptr);
  world->Destroy(o);
  // The check comes after a tick, so the test does not settle whether the camera is gone as soon
  // as Destroy returns.
  world->Tick(1.0 / 60);
  EXPECT_EQ(Camera::main(), nullptr);
  // The old world ends before the next one is made, so the two never exist side by side here; the
  // new one has no cameras to offer.
  world.reset();
  World other;
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
