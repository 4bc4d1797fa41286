// The view's components: loading them from JSON, the motion helpers, the trigger that recolours
// a mesh, and a steady frame that allocates nothing.
#include <gtest/gtest.h>

#include "engine/assets/TemplateReader.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiModule.h"
#include "engine/view/MeshCache.h"
#include "engine/view/Mover.h"
#include "engine/view/Spinner.h"
#include "engine/view/TriggerTint.h"
#include "engine/view/ViewModule.h"
#include "tests/support/alloc/AllocationCounter.h"
#include "tests/engine/view/ViewFixture.h"

namespace view_test {
namespace {

// Builds a template from JSON text and puts it at the top of the world. Problems are added to
// errors, which the caller has to check. If the build gives no root, nothing is placed and null is
// returned. Registration runs on each call, so it has to tolerate being repeated.
SceneObject* Load(World& world, const char* json, std::vector<std::string>& errors) {
  RegisterViewModule();
  TemplateReader::Options o;
  o.file = "test.json";
  SceneObject* root = TemplateReader::Build(world, Json::parse(json), o, errors);
  if (root) world.Place(root, nullptr);
  return root;
}

// One child uses names and the other uses numbers for the same two fields. The lower-case "unlit"
// has to match Shading::Unlit, and the numbers 3 and 2 have to give Capsule and Lambert.
TEST(ViewComponentsTest, ShapesAndShadingsReadByNameOrNumber) {
  World world;
  std::vector<std::string> errors;
  SceneObject* o = Load(world, R"({"name": "A", "children": [
      {"name": "S", "components": [{"type": "MeshRenderer", "fields": {"shape": "Sphere", "shading": "unlit",
                                                                         "size": [2, 2, 2]}}]},
      {"name": "N", "components": [{"type": "MeshRenderer", "fields": {"shape": 3, "shading": 2}}]}]})",
                        errors);
  // Stops here if the build failed, since the lines below follow the root's transform without a
  // check.
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(errors.empty());
  auto* s = o->transform()->Find("S")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(s->shape, MeshShape::Sphere);
  EXPECT_EQ(s->shading, Shading::Unlit);
  auto* n = o->transform()->Find("N")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(n->shape, MeshShape::Capsule);
  EXPECT_EQ(n->shading, Shading::Lambert);
}

// Covers an unknown name, a number out of range, a value of the wrong type, and an unknown name in
// the other field.
TEST(ViewComponentsTest, AnUnknownShapeIsAnErrorNamingTheField) {
  World world;
  const char* bad[] = {R"("shape": "cone")", R"("shape": 9)", R"("shape": true)", R"("shading": "toon")"};
  for (const char* field : bad) {
    SCOPED_TRACE(field);
    // Created anew for each field, so exactly one error has to come from each bad value.
    std::vector<std::string> errors;
    // The closing brackets end the fields, the component, the component list and the root, in that
    // order.
    const std::string json =
        std::string(R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {)") + field + "}}]}";
    Load(world, json.c_str(), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("MeshRenderer."), std::string::npos) << errors[0];
  }
}

// Here t counts from the start of the delay, not from the start of the movement.
struct MoverCase {
  float t;
  bool pingPong;
  float x;
};

// PositionAt works from the fields alone, so the mover needs no world. With a delay of 1 and a
// duration of 2, t = 2 is one second into the movement, halfway, so x is 5. A single run then
// stays at 10. With ping-pong, t = 4 is one second into the way back, so x is 5 again; t = 5
// reaches 0 and t = 6 is on the way out once more.
TEST(ViewComponentsTest, MoverPositions) {
  Mover m;
  m.from = {0, 0, 0};
  m.to = {10, 0, 0};
  m.duration = 2;
  m.delay = 1;
  const MoverCase cases[] = {{0, false, 0},  {1, false, 0},  {2, false, 5},  {3, false, 10}, {9, false, 10},
                             {2, true, 5},   {3, true, 10},  {4, true, 5},   {5, true, 0},   {6, true, 5}};
  for (const auto& c : cases) {
    m.pingPong = c.pingPong;
    EXPECT_NEAR(m.PositionAt(c.t).x, c.x, 1e-4f) << "t " << c.t << (c.pingPong ? " ping-pong" : "");
  }
}

TEST(ViewComponentsTest, SpinnerTurnsOnScaledTime) {
  World world;
  auto* s = world.CreateObject("S")->AddComponent<Spinner>();
  s->degreesPerSecond = {0, 90, 0};
  world.SetTimeScale(0.5f);
  // Sixty ticks make one second, which at half speed is 0.5 seconds of scaled time: 90 degrees per
  // second gives 45. The tolerance allows for rounding over the many small turns.
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60.0);
  EXPECT_NEAR(s->transform()->eulerAngles().y, 45, 0.01f);
}

// A kinematic box slides through a trigger pad: the pad's mesh takes the reached colour on the
// first enter and, depending on revertOnExit, keeps it or gives it back once the box has left.
class TriggerTintTest : public ::testing::TestWithParam<bool> {};

// Runs once for each value of revertOnExit, which changes only the last expected colour.
TEST_P(TriggerTintTest, RecoloursWhileInsideOrForGood) {
  World world;
  // The enter and exit events come from the physics world, so it has to be part of the world that
  // is ticked.
  world.AddSystem<PhysicsWorld>(world);
  SceneObject* pad = world.CreateObject("Pad");
  auto* mesh = pad->AddComponent<MeshRenderer>();
  mesh->color = {0.5f, 0.5f, 0.5f, 1};
  pad->AddComponent<BoxCollider>()->isTrigger = true;
  auto* tint = pad->AddComponent<TriggerTint>();
  tint->enterColor = {1, 0, 1, 1};
  tint->revertOnExit = GetParam();

  SceneObject* box = world.CreateObject("Box");
  // Kinematic, so the Mover alone decides where the box is and no force disturbs the positions
  // expected below.
  box->AddComponent<Rigidbody>()->isKinematic = true;
  box->AddComponent<BoxCollider>();
  auto* mover = box->AddComponent<Mover>();
  mover->from = {-5, 0, 0};
  mover->to = {5, 0, 0};
  mover->duration = 2;

  // Frame counts add up over the calls. The box moves 5 units per second, so after 20, 60 and 120
  // frames it is near -3.3, 0 and 5.
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60.0);
  };
  run(20);  // x near -3.3: not touching yet
  EXPECT_EQ(mesh->color, Vec4(0.5f, 0.5f, 0.5f, 1));
  run(40);  // x near 0: inside
  EXPECT_EQ(tint->Inside(), 1);
  EXPECT_EQ(mesh->color, Vec4(1, 0, 1, 1));
  run(60);  // x = 5: gone
  EXPECT_EQ(tint->Inside(), 0);
  // Reverting has to bring back the grey set at the start, so the tint must remember the colour
  // that it replaced.
  EXPECT_EQ(mesh->color, GetParam() ? Vec4(0.5f, 0.5f, 0.5f, 1) : Vec4(1, 0, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(RevertOnExit, TriggerTintTest, ::testing::Bool());

// The error is the full message, compared for equality, so rewording one in the parser means
// changing it here.
struct BadMesh {
  const char* json;
  const char* error;
};

// A negative index is refused as not being a vertex number. An index of 7 with three vertices is a
// number, but it makes its triangle invalid, and with no other triangle left the mesh is refused
// for that reason.
TEST(MeshCacheTest, MalformedCustomMeshesAreRefusedWithAReason) {
  const BadMesh cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"positions": [0, 0, 0, 1, 0], "indices": [0, 1, 2]})",
       "\"positions\" must be an array of 3 numbers per vertex"},
      {R"({"positions": [0, 0, 0, 0, 1, 0, 1, 0, 0], "indices": [0, 1]})",
       "\"indices\" must be an array of three vertex numbers per triangle"},
      {R"({"positions": [0, 0, 0, 0, 1, 0, 1, 0, 0], "indices": [0, -1, 2]})",
       "\"indices\" holds something that is not a vertex number"},
      {R"({"positions": [0, 0, 0, 0, 1, 0, 1, 0, 0], "indices": [0, 1, 7]})", "no triangle of the mesh is valid"},
      {R"({"positions": [], "indices": []})", "the mesh has no triangles"},
  };
  for (const auto& c : cases) {
    Mesh m;
    std::string err;
    EXPECT_FALSE(MeshCache::ParseMesh(c.json, m, err)) << c.json;
    EXPECT_EQ(err, c.error) << c.json;
  }
  Mesh m;
  std::string err;
  ASSERT_TRUE(MeshCache::ParseMesh(R"({"positions": [0, 0, 0, 0, 1, 0, 1, 0, 0], "indices": [0, 1, 2],
                                       "uvs": [0, 0, 0, 1, 1, 0]})",
                                   m, err))
      << err;
  EXPECT_EQ(m.TriangleCount(), 1u);
  // The uvs are pairs, so the second vertex takes the third and fourth numbers, 0 and 1.
  EXPECT_EQ(m.vertices[1].uv, glm::vec2(0, 1));
}

// Everything the showcase has, over many frames: once warmed up a frame allocates nothing in
// the view (collection and the UI pass).
using SteadyFrameTest = ViewFixture;

TEST_F(SteadyFrameTest, ASteadyFrameAllocatesNothing) {
  // Where nothing is counted the count would be 0 whatever the view did, so the test is skipped
  // instead of passing without proof.
  if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted under sanitizers";
  world.AddSystem<UiEventSystem>(world);
  AddCamera();
  // Cycles through five shapes and gives each mesh a spinning child, so transforms keep changing
  // during the warm-up.
  for (int i = 0; i < 50; ++i) {
    MeshRenderer* r = AddMesh("M", static_cast<MeshShape>(i % 5), Vec3(static_cast<float>(i)));
    world.CreateObject("Spin", r->transform())->AddComponent<Spinner>();
  }
  auto* line = world.CreateObject("Route")->AddComponent<LineRenderer>();
  std::vector<Vec3> pts(64, Vec3(0.f));
  for (int i = 0; i < 64; ++i) pts[static_cast<size_t>(i)].z = static_cast<float>(i);
  line->SetPositions(pts);
  auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
  ps->main.maxParticles = 100;
  ps->emission.rateOverTime = 50;
  SceneObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  SceneObject* label = world.CreateObject("Label", canvas->transform());
  label->AddComponent<RectTransform>()->sizeDelta = {800, 200};
  label->AddComponent<Text>()->text = "比赛胜利 第12关 $150 比赛胜利 第12关 $150";
  SceneObject* img = world.CreateObject("Image", canvas->transform());
  img->AddComponent<RectTransform>();
  img->AddComponent<UiImage>();

  for (int i = 0; i < 180; ++i) Frame();  // particles reach their steady count
  RenderFrame f;
  // Collects once before counting, so that this frame's buffers grow to their size here. The
  // counted calls then reuse the same frame.
  view->Collect(f);
  testing_support::AllocationCounter count;
  for (int i = 0; i < 30; ++i) view->Collect(f);
  EXPECT_EQ(count.Count(), 0u);
  // Shows that the counted frames had content. Still 50 meshes after 31 collections also means
  // that each one replaces the last. The two UI items are the label and the image.
  EXPECT_EQ(f.meshes.size(), 50u);
  EXPECT_GT(f.particles.size(), 0u);
  EXPECT_EQ(f.ui.size(), 2u);
}

}  // namespace
}  // namespace view_test
