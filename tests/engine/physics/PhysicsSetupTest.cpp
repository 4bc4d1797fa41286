// Setting physics up: components by name from data, a system added after the objects, a world
// without physics, and copies of a template taking part on their own.
#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Reflection.h"
#include "tests/support/LogCapture.h"

namespace physics_test {
namespace {

using eng::Vec3;

// Reads the fields a template gives a component, the way the template loader does.
void ReadFields(eng::Component& c, const eng::Json& fields) {
  // Works through the reflected type info rather than the concrete class, so one helper serves
  // every component type. A fatal assertion in here leaves just this helper; the calling test
  // carries on.
  const eng::ComponentTypeInfo* info = eng::ComponentRegistry::Instance().Of(c);
  ASSERT_NE(info, nullptr);
  eng::LoadContext ctx;
  for (auto& [name, value] : fields.items()) {
    const eng::FieldInfo* f = info->FindField(name);
    ASSERT_NE(f, nullptr) << name;
    // The reader gets the component's address and writes the field in place. Bad values are
    // gathered in the context, which is why its errors are checked after the loop.
    f->read(&c, value, ctx);
  }
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST(PhysicsSetup, ComponentsLoadByNameWithTheirFields) {
  // This test doesn't use the fixture, so it must register the types itself before looking them up
  // by name. Fixture tests in the same process register them too, so repeated calls have to be
  // harmless.
  eng::RegisterPhysicsModule();
  struct Case {
    const char* type;
    const char* fields;
  };
  // The box must stay first: cases[0] is read again below to check the values that arrive.
  const Case cases[] = {
      {"BoxCollider", R"({"size": [3, 2, 3], "isTrigger": true, "center": [0, 1, 0]})"},
      {"SphereCollider", R"({"radius": 0.25})"},
      {"CapsuleCollider", R"({"radius": 0.2, "height": 1.5, "direction": 2})"},
      {"Rigidbody",
       R"({"mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5, "constraints": 112})"},
      {"Joint", R"({"type": 1, "anchor": [0, 0.5, 0], "swing1Limit": 30, "enableProjection": true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const eng::ComponentTypeInfo* info = eng::ComponentRegistry::Instance().Find(c.type);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<eng::Component> comp = info->create();
    ReadFields(*comp, eng::Json::parse(c.fields));
  }
  auto box = eng::ComponentRegistry::Instance().Find("BoxCollider")->create();
  ReadFields(*box, eng::Json::parse(cases[0].fields));
  auto& b = static_cast<eng::BoxCollider&>(*box);
  EXPECT_EQ(b.size, Vec3(3, 2, 3));
  EXPECT_TRUE(b.isTrigger);
  EXPECT_EQ(b.center, Vec3(0, 1, 0));
}

// The order is reversed on purpose: both objects are complete before the physics system exists,
// and the system has to find them when it is added.
TEST(PhysicsSetup, SystemAddedAfterTheObjectsTakesThemIn) {
  testing_support::LogCapture quiet;  // this world warns until its physics arrives
  eng::World world;
  eng::SceneObject* gate = world.CreateObject("Gate");
  gate->AddComponent<eng::BoxCollider>()->isTrigger = true;
  auto* log = gate->AddComponent<TriggerLog>();
  eng::SceneObject* bike = world.CreateObject("Bike");
  bike->AddComponent<eng::Rigidbody>()->isKinematic = true;
  bike->AddComponent<eng::SphereCollider>();
  auto* physics = world.AddSystem<eng::PhysicsWorld>(world);
  // Counted before any tick, so the colliders and the body must be taken in by AddSystem itself
  // and not by a later step.
  EXPECT_EQ(physics->ColliderCount(), 2);
  EXPECT_EQ(physics->BodyCount(), 1);
  for (int i = 0; i < 3; ++i) world.Tick(kFrame);
  // Both objects were left where they were created and overlap. Three ticks may give one enter
  // event, not one per tick.
  EXPECT_EQ(log->events, std::vector<std::string>{"Enter Bike"});
}

TEST(PhysicsSetup, WorldWithoutPhysicsWarnsOnceAndRunsOn) {
  testing_support::LogCapture capture;
  eng::World world;
  for (int i = 0; i < 3; ++i) world.CreateObject("Box")->AddComponent<eng::BoxCollider>();
  for (int i = 0; i < 3; ++i) world.Tick(kFrame);
  // Three colliders lack a physics world, yet one line is expected in total: the warning is not
  // given per collider or per frame.
  EXPECT_EQ(capture.Count("Collider on 'Box' takes no part in physics: the world has no PhysicsWorld"), 1);
}

TEST_F(PhysicsFixture, CopiesOfATemplateEachTakePart) {
  // A pickup template kept inactive, instanced three times along the road.
  eng::SceneObject* pickup = world.CreateObject("Pickup");
  // Switched off before it gets its collider, so the template itself takes no part. The collider
  // count below is therefore 4: three copies and the bike.
  pickup->SetActive(false);
  Box(pickup, Vec3(1.f), true);
  std::vector<eng::SceneObject*> copies;
  for (int i = 0; i < 3; ++i) {
    eng::SceneObject* c =
        world.Instantiate(pickup, Vec3(static_cast<float>(i) * 5.f, 0.f, 0.f), eng::Quat(1, 0, 0, 0));
    // A copy starts inactive like its template and has to be switched on by hand.
    c->SetActive(true);
    copies.push_back(c);
  }
  // The log is added to the middle copy after instancing, so the template and the other copies
  // have none. That copy stands at x = 5, where the bike will be; its neighbours at 0 and 10 are
  // out of reach.
  Log(copies[1]);
  eng::SceneObject* bike = Object("Bike", Vec3(5.f, 0.f, 0.f));
  Body(bike, true);
  Box(bike, Vec3(0.5f));
  TriggerLog* bikeLog = Log(bike);
  Frames(3);
  EXPECT_EQ(physics->ColliderCount(), 4);
  EXPECT_EQ(bikeLog->events, std::vector<std::string>{"Enter Pickup(Clone)"});
  EXPECT_EQ(copies[1]->GetComponent<TriggerLog>()->events, std::vector<std::string>{"Enter Bike"});
}

}  // namespace
}  // namespace physics_test
