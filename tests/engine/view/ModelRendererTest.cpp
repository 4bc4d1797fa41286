// Model assets through the asset system and the scene view: a model draws every node in its
// place, a broken file draws the box in its place, and turned nodes move only themselves.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Assets.h"
#include "engine/view/ModelRenderer.h"
#include "engine/view/ViewModule.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/view/ViewFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace view_test {
namespace {

// Runs model renderers through a real content folder and checks the mesh draws that the scene view
// collects. The constructor publishes one two-node model under two keys, whole as Bike and cut to
// its first third as Broken, then starts the asset system on that folder and adds the camera.
// Tests place renderers with Add, tick with Frame and read the last frame; a single tick is enough
// for a model to load and be drawn.
class ModelRendererTest : public ViewFixture {
 protected:
  ModelRendererTest() {
    RegisterViewModule();
    const std::string glb =
        testing_support::ReadFile(testing_support::SourceDir() / "tests/engine/render/data/TwoNodes.glb");
    testing_support::ContentFolder(dir.Path())
        .Add("Bike", "models/Bike.glb", glb, "model")
        .Add("Broken", "models/Broken.glb", glb.substr(0, glb.size() / 3), "model")
        .Publish(1);
    assets = world.AddSystem<Assets>(world);
    EXPECT_TRUE(assets->Initialize(dir.Str()));
    AddCamera();
  }

  ModelRenderer* Add(const char* model, Vec3 pos) {
    SceneObject* o = world.CreateObject(model);
    o->transform()->SetLocalPosition(pos);
    auto* r = o->AddComponent<ModelRenderer>();
    r->model = model;
    return r;
  }

  // glm stores matrices by column, so world[3] is the translation; the conversion to Vec3 drops
  // its w.
  static Vec3 Position(const MeshDraw& d) { return Vec3(d.world[3]); }

  testing_support::TempDir dir;
  Assets* assets = nullptr;
};

TEST_F(ModelRendererTest, EveryNodeDrawsAtItsPlaceUnderTheObject) {
  ModelRenderer* r = Add("Bike", {10, 0, 0});
  r->color = {1, 1, 1, 0.5f};
  Frame();
  const auto& draws = view->LastFrame().meshes;
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(Position(draws[0]), Vec3(10, 0, 0));
  // The child sits at (-1, 0.5, 0) from the root, so under an object at x = 10 it lands at 10 - 1
  // = 9.
  EXPECT_EQ(Position(draws[1]), Vec3(9, 0.5f, 0));
  EXPECT_TRUE(draws[1].material.texture) << "the child's texture is uploaded";
  EXPECT_FALSE(draws[0].material.texture);
  EXPECT_FLOAT_EQ(draws[1].material.color.a, 0.5f) << "the renderer's colour tints every material";
  EXPECT_EQ(view->Models().Size(), 1u);
}

TEST_F(ModelRendererTest, ABrokenFileIsNamedOnceAndDrawsABox) {
  testing_support::LogCapture log;
  Add("Broken", {0, 0, 0});
  Add("Broken", {3, 0, 0});
  Frame();
  // Two renderers over two frames give four chances to report the box, but the message may appear
  // once.
  Frame();
  EXPECT_EQ(view->LastFrame().meshes.size(), 2u) << "one box for each renderer";
  int named = 0, boxes = 0;
  for (const auto& l : log.Lines()) {
    named += l.level == LogLevel::Error && l.text.find("models/Broken.glb") != std::string::npos;
    boxes += l.text.find("drawing a box instead") != std::string::npos;
  }
  EXPECT_GE(named, 1);
  EXPECT_EQ(boxes, 1);
}

TEST_F(ModelRendererTest, ATurnedNodeMovesItselfOnlyAndCostsNoAllocation) {
  ModelRenderer* r = Add("Bike", {0, 0, 0});
  r->SetNodeRotation("Child", glm::angleAxis(glm::radians(90.f), Vec3(1, 0, 0)));
  // A name the model lacks leaves no trace in the poses checked below.
  r->SetNodeRotation("NoSuchNode", glm::angleAxis(glm::radians(90.f), Vec3(0, 1, 0)));
  Frame();
  const auto& draws = view->LastFrame().meshes;
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].world, glm::mat4(1)) << "the root keeps its pose";
  EXPECT_EQ(Position(draws[1]), Vec3(-1, 0.5f, 0)) << "the child turns where it stands";
  // Column 1 is the turned Y axis: 90 degrees about X takes (0, 1, 0) to (0, cos 90, sin 90) = (0,
  // 0, 1).
  EXPECT_NEAR(draws[1].world[1].z, 1.f, 1e-5f) << "its up axis now points forward";

  // The skip leaves the test body, so it stands after the pose checks, which still run under
  // sanitizers.
  if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted under sanitizers";
  // Another frame before counting starts keeps first-use allocations out of the measurement.
  Frame();
  testing_support::AllocationCounter count;
  // An angle other than the 90 degrees already set, so the counted frame has a changed pose to
  // work out.
  r->SetNodeRotation("Child", glm::angleAxis(glm::radians(45.f), Vec3(1, 0, 0)));
  Frame();
  EXPECT_EQ(count.Count(), 0u);
}

}  // namespace
}  // namespace view_test
