// What the scene view puts into the frame: the eye, the light, the meshes with their poses and
// materials, and which objects it leaves out.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/view/Light.h"
#include "tests/engine/view/ViewFixture.h"
#include "tests/support/LogCapture.h"

namespace view_test {
namespace {

using SceneViewTest = ViewFixture;

TEST_F(SceneViewTest, MainCameraGivesTheEyeAndTheViewport) {
  Camera* cam = AddCamera({1, 2, 3}, {10, 20, 0});
  cam->fieldOfView = 45;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 300;
  cam->clearColor = {0.1f, 0.2f, 0.3f, 1};
  // A camera not tagged MainCamera is not the one drawn from.
  SceneObject* other = world.CreateObject("Other");
  other->transform()->SetLocalPosition({9, 9, 9});
  other->AddComponent<Camera>();
  view->SetScreenSize({540, 960}, {1080, 1920});
  Frame();

  const RenderFrame& f = view->LastFrame();
  EXPECT_EQ(f.viewport, glm::ivec2(1080, 1920));
  EXPECT_EQ(f.camera.position, Vec3(1, 2, 3));
  EXPECT_LT(Quaternion::Angle(f.camera.rotation, Quaternion::Euler(10, 20, 0)), 0.01f);
  EXPECT_FLOAT_EQ(f.camera.fovDegrees, 45);
  EXPECT_FLOAT_EQ(f.camera.nearPlane, 0.5f);
  EXPECT_FLOAT_EQ(f.camera.farPlane, 300);
  EXPECT_EQ(f.camera.clearColor, Vec4(0.1f, 0.2f, 0.3f, 1));
  // Screen conversions on the camera use the size the frame is drawn at.
  EXPECT_EQ(cam->pixelSize(), Vec2(1080, 1920));
  EXPECT_EQ(f.camera.pixelRect, glm::ivec4(0, 0, 1080, 1920));
  EXPECT_EQ(renderer.Stats().frames, 1u);

  // The camera's rect goes to the renderer in the frame's pixels, not the window's.
  cam->rect = {0, 0.25f, 1, 0.75f};
  Frame();
  EXPECT_EQ(view->LastFrame().camera.pixelRect, glm::ivec4(0, 480, 1080, 1440));
}

TEST_F(SceneViewTest, WithoutACameraTheDefaultEyeIsUsedAndSaidOnce) {
  testing_support::LogCapture logs;
  AddMesh("Box", MeshShape::Box);
  Frame();
  Frame();
  EXPECT_EQ(logs.Count("SceneView: no camera tagged MainCamera; drawing from the default eye"), 1);
  EXPECT_EQ(view->LastFrame().camera.position, CameraDesc{}.position);
  EXPECT_EQ(view->LastFrame().meshes.size(), 1u);
}

TEST_F(SceneViewTest, LightShinesAlongItsForwardAxis) {
  AddCamera();
  Frame();
  EXPECT_EQ(view->LastFrame().light.direction, LightDesc{}.direction);  // none: the default sun

  SceneObject* sun = world.CreateObject("Sun");
  sun->transform()->SetLocalEulerAngles({90, 0, 0});  // forward turned straight down
  auto* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0.25f, 1};
  light->intensity = 2;
  light->ambient = {0.1f, 0.2f, 0.3f, 1};
  Frame();
  const LightDesc& l = view->LastFrame().light;
  EXPECT_NEAR(l.direction.y, -1, 1e-5f);
  EXPECT_EQ(l.color, Vec3(2, 1, 0.5f));
  EXPECT_EQ(l.ambient, Vec3(0.1f, 0.2f, 0.3f));
}

// The mesh fills a box of `size`; the unit mesh is stretched by the world matrix, except a
// capsule's length, which its mesh carries so the caps stay round.
struct ShapeCase {
  MeshShape shape;
  Vec3 size;
  Vec3 scale;
};

TEST_F(SceneViewTest, SizeBecomesTheScaleOfTheWorldMatrix) {
  const ShapeCase cases[] = {
      {MeshShape::Box, {2, 3, 4}, {2, 3, 4}},
      {MeshShape::Sphere, {2, 2, 2}, {2, 2, 2}},
      {MeshShape::Cylinder, {1, 3, 1}, {1, 3, 1}},
      {MeshShape::Plane, {10, 7, 20}, {10, 1, 20}},
      {MeshShape::Capsule, {1, 4, 1}, {1, 1, 1}},
  };
  AddCamera();
  for (const auto& c : cases) {
    SCOPED_TRACE(MeshShapeName(c.shape));
    MeshRenderer* r = AddMesh("M", c.shape, {5, 0, 1}, c.size);
    r->transform()->SetLocalEulerAngles({0, 90, 0});
    Frame();
    ASSERT_EQ(view->LastFrame().meshes.size(), 1u);
    const Mat4 want = glm::scale(r->transform()->localToWorldMatrix(), c.scale);
    const Mat4& got = view->LastFrame().meshes[0].world;
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) EXPECT_NEAR(got[col][row], want[col][row], 1e-5f);
    world.Destroy(r->gameObject());
    Frame();
  }
}

TEST_F(SceneViewTest, OnlyShownRenderersOfThisWorldAreDrawn) {
  AddCamera();
  MeshRenderer* shown = AddMesh("Shown", MeshShape::Box);
  MeshRenderer* disabled = AddMesh("Disabled", MeshShape::Box);
  disabled->SetEnabled(false);
  MeshRenderer* hiddenParent = AddMesh("HiddenParent", MeshShape::Box);
  SceneObject* child = world.CreateObject("Child", hiddenParent->transform());
  child->AddComponent<MeshRenderer>();
  hiddenParent->gameObject()->SetActive(false);
  AddMesh("Clear", MeshShape::Box)->color.a = 0;
  AddMesh("Flat", MeshShape::Box, Vec3(0.f), {1, 0, 1});
  {
    World other;  // its renderers are not ours, even while it is the current world
    other.CreateObject("Elsewhere")->AddComponent<MeshRenderer>();
    RenderFrame f;
    view->Collect(f);
    EXPECT_EQ(f.meshes.size(), 1u);
  }
  Frame();
  ASSERT_EQ(view->LastFrame().meshes.size(), 1u);
  EXPECT_EQ(view->LastFrame().meshes[0].world, shown->transform()->localToWorldMatrix());

  hiddenParent->gameObject()->SetActive(true);
  disabled->SetEnabled(true);
  Frame();
  EXPECT_EQ(view->LastFrame().meshes.size(), 4u);
}

TEST_F(SceneViewTest, EachRendererHasItsOwnMaterial) {
  AddCamera();
  MeshRenderer* a = AddMesh("A", MeshShape::Sphere);
  MeshRenderer* b = AddMesh("B", MeshShape::Sphere);
  a->color = b->color = {0.5f, 0.5f, 0.5f, 1};
  a->shading = Shading::Unlit;
  Frame();
  a->SetColor({1, 0, 0, 1});
  b->SetTint({0.5f, 1, 1, 1});  // an animator colour track multiplies the authored colour
  Frame();
  const auto& m = view->LastFrame().meshes;
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].mesh, m[1].mesh);  // one mesh for both spheres
  EXPECT_EQ(m[0].material.color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(m[0].material.shading, Shading::Unlit);
  EXPECT_EQ(m[1].material.color, Vec4(0.25f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m[1].material.shading, Shading::Flat);
}

TEST_F(SceneViewTest, MeshesAreBuiltOncePerShapeNotPerObjectOrFrame) {
  AddCamera();
  for (int i = 0; i < 5; ++i) AddMesh("Box", MeshShape::Box, Vec3(static_cast<float>(i)), Vec3(1.f + static_cast<float>(i)));
  AddMesh("Sphere", MeshShape::Sphere)->segments = 12;
  AddMesh("Sphere", MeshShape::Sphere)->segments = 12;
  AddMesh("Short", MeshShape::Capsule, Vec3(0.f), {1, 2, 1});
  MeshRenderer* tall = AddMesh("Tall", MeshShape::Capsule, Vec3(0.f), {1, 4, 1});
  Frame();
  Frame();
  EXPECT_EQ(renderer.MeshCount(), 4u);  // box, sphere, two capsule lengths
  EXPECT_EQ(renderer.Stats().skipped, 0u);

  tall->size = {2, 4, 2};  // same length-to-diameter as the short one
  Frame();
  EXPECT_EQ(renderer.MeshCount(), 4u);
  tall->shape = MeshShape::Cylinder;
  Frame();
  EXPECT_EQ(renderer.MeshCount(), 5u);
}

TEST_F(SceneViewTest, CustomMeshesByKeyAndABoxForAMissingOne) {
  testing_support::LogCapture logs;
  AddCamera();
  Mesh tri;
  tri.vertices = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}};
  tri.indices = {0, 1, 2};
  view->Meshes().Put("Triangle", tri);
  MeshRenderer* r = AddMesh("Tri", MeshShape::Custom);
  r->mesh = "Triangle";
  MeshRenderer* missing = AddMesh("Missing", MeshShape::Custom);
  missing->mesh = "NoSuchMesh";
  Frame();
  Frame();
  EXPECT_EQ(renderer.Stats().meshDraws, 2u);
  EXPECT_EQ(renderer.Stats().triangles, 1u + 12u);  // the triangle and a box in place of the missing one
  EXPECT_EQ(logs.Count("Custom mesh 'NoSuchMesh' cannot be used (the world has no asset system); drawing a box "
                       "instead"),
            1);
}

TEST_F(SceneViewTest, AMissingTextureFallsBackToTheColourAndIsSaidOnce) {
  testing_support::LogCapture logs;
  AddCamera();
  AddMesh("A", MeshShape::Box)->texture = "NoSuchTexture";
  AddMesh("B", MeshShape::Box)->texture = "NoSuchTexture";
  Frame();
  Frame();
  EXPECT_FALSE(view->LastFrame().meshes[0].material.texture);
  EXPECT_EQ(renderer.Stats().meshDraws, 2u);
  EXPECT_EQ(logs.Count("Texture 'NoSuchTexture' cannot be used (the world has no asset system); drawing its colour"), 1);
}

}  // namespace
}  // namespace view_test
