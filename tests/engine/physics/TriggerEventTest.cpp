// Trigger enter / exit: once per pair, after the step, to both colliders' objects and to the
// objects of the bodies they belong to; switching a collider off ends its contacts silently.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/scene/World.h"

namespace physics_test {
namespace {

using eng::Vec3;
using Events = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
 protected:
  // A 2 x 2 x 2 trigger gate at the origin and a 1 x 1 x 1 kinematic "Bike" at x = -3.
  void SetUp() override {
    gate = Object("Gate", Vec3(0.f));
    gateCollider = Box(gate, Vec3(2.f), true);
    gateLog = Log(gate);
    bike = Object("Bike", Vec3(-3.f, 0.f, 0.f));
    bikeBody = Body(bike, true);
    bikeCollider = Box(bike, Vec3(1.f));
    bikeLog = Log(bike);
  }
  // Moves the bike along x by speed units per second each frame, for the given frames.
  void Ride(float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      bike->transform()->Translate(Vec3(speed * static_cast<float>(kFrame), 0.f, 0.f), true);
      world.Tick(kFrame);
    }
  }

 public:  // the case tables reach in through a TriggerTest&
  eng::SceneObject* gate = nullptr;
  eng::BoxCollider* gateCollider = nullptr;
  TriggerLog* gateLog = nullptr;
  eng::SceneObject* bike = nullptr;
  eng::Rigidbody* bikeBody = nullptr;
  eng::BoxCollider* bikeCollider = nullptr;
  TriggerLog* bikeLog = nullptr;
};

TEST_F(TriggerTest, KinematicBodyThroughTriggerEntersAndExitsOncePerSide) {
  struct Case {
    const char* name;
    float speed;  // units per second; 6 s of riding carries the bike well past the gate
  };
  const Case cases[] = {{"slow", 1.5f}, {"riding speed", 4.f}, {"fast", 12.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bike->transform()->SetPosition(Vec3(-3.f, 0.f, 0.f));
    gateLog->events.clear();
    bikeLog->events.clear();
    Ride(c.speed, static_cast<int>(7.f / c.speed * 60.f));
    EXPECT_EQ(gateLog->events, (Events{"Enter Bike", "Exit Bike"}));
    EXPECT_EQ(bikeLog->events, (Events{"Enter Gate", "Exit Gate"}));
    EXPECT_EQ(physics->TriggerPairCount(), 0);
    bike->transform()->SetPosition(Vec3(-3.f, 0.f, 0.f));
    Frames(2);
  }
}

TEST_F(TriggerTest, EnterComesAfterTheStepThatMadeTheOverlap) {
  // Placed inside the gate between frames: nothing until a physics step has run.
  bike->transform()->SetPosition(Vec3(0.f));
  world.Tick(kFrame);  // the first 1/60 s frame runs no step (0.0167 s < 0.02 s)
  EXPECT_TRUE(gateLog->events.empty());
  world.Tick(kFrame);
  EXPECT_EQ(gateLog->events, (Events{"Enter Bike"}));
  Frames(30);  // staying inside says nothing more
  EXPECT_EQ(gateLog->events, (Events{"Enter Bike"}));
}

TEST_F(TriggerTest, SwitchingAColliderOffEndsItsContactsSilently) {
  struct Case {
    const char* name;
    std::function<void(TriggerTest&)> off;
    std::function<void(TriggerTest&)> on;  // null when there is no way back
  };
  const Case cases[] = {
      {"trigger disabled", [](TriggerTest& t) { t.gateCollider->SetEnabled(false); },
       [](TriggerTest& t) { t.gateCollider->SetEnabled(true); }},
      {"moving collider disabled", [](TriggerTest& t) { t.bikeCollider->SetEnabled(false); },
       [](TriggerTest& t) { t.bikeCollider->SetEnabled(true); }},
      {"trigger object deactivated", [](TriggerTest& t) { t.gate->SetActive(false); },
       [](TriggerTest& t) { t.gate->SetActive(true); }},
      {"moving object deactivated", [](TriggerTest& t) { t.bike->SetActive(false); },
       [](TriggerTest& t) { t.bike->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bike->transform()->SetPosition(Vec3(0.f));
    Frames(3);
    ASSERT_EQ(gateLog->events, (Events{"Enter Bike"}));
    c.off(*this);
    Frames(3);
    bike->transform()->SetPosition(Vec3(-3.f, 0.f, 0.f));  // leaves while switched off
    Frames(3);
    bike->transform()->SetPosition(Vec3(0.f));  // and comes back
    Frames(3);
    EXPECT_EQ(gateLog->events, (Events{"Enter Bike"})) << "no exit on switching off, nothing while off";
    EXPECT_EQ(physics->TriggerPairCount(), 0);
    // Switched on again inside the gate, it is a new contact.
    c.on(*this);
    Frames(3);
    EXPECT_EQ(gateLog->events, (Events{"Enter Bike", "Enter Bike"}));
    bike->transform()->SetPosition(Vec3(-3.f, 0.f, 0.f));
    Frames(3);
    gateLog->events.clear();
    bikeLog->events.clear();
  }
}

TEST_F(TriggerTest, DisablingTheOtherColliderInsideTheHandlerStopsThePairAtOnce) {
  // The bike switches off what it touches so the contact counts once, as pickups work.
  struct Grab : eng::Component {
    void OnTriggerEnter(eng::Collider* other) override { other->SetEnabled(false); }
  };
  bike->AddComponent<Grab>();
  bike->transform()->SetPosition(Vec3(0.f));
  Frames(10);
  bike->transform()->SetPosition(Vec3(-3.f, 0.f, 0.f));
  Frames(10);
  EXPECT_EQ(bikeLog->events, (Events{"Enter Gate"}));
  // Grab runs before the gate's side is told, and the gate is off by then.
  EXPECT_TRUE(gateLog->events.empty());
}

TEST_F(TriggerTest, DestroyedObjectEndsItsContactsWithoutExit) {
  for (const bool destroyTrigger : {true, false}) {
    SCOPED_TRACE(destroyTrigger ? "trigger destroyed" : "body destroyed");
    eng::SceneObject* pad = Object("Pad", Vec3(10.f, 0.f, 0.f));
    Box(pad, Vec3(2.f), true);
    TriggerLog* padLog = Log(pad);
    eng::SceneObject* rider = Object("Rider", Vec3(10.f, 0.f, 0.f));
    Body(rider, true);
    Box(rider, Vec3(1.f));
    TriggerLog* riderLog = Log(rider);
    Frames(3);
    ASSERT_EQ(padLog->events, (Events{"Enter Rider"}));
    eng::Ref<TriggerLog> survivor(destroyTrigger ? riderLog : padLog);
    world.Destroy(destroyTrigger ? pad : rider);
    Frames(5);
    ASSERT_TRUE(survivor);
    EXPECT_EQ(survivor->events.size(), 1u) << "no exit for a destroyed partner";
    EXPECT_EQ(physics->TriggerPairCount(), 0);
    world.Destroy(destroyTrigger ? rider : pad);
    Frames(1);
  }
}

TEST_F(TriggerTest, DestroyRequestedInAHandlerSilencesTheObjectForTheRestOfTheFrame) {
  // Several steps can run in one long frame; the object is gone for scripts from the request on.
  struct Vanish : eng::Component {
    void OnTriggerEnter(eng::Collider*) override { eng::Destroy(gameObject()); }
  };
  gate->AddComponent<Vanish>();
  bike->transform()->SetPosition(Vec3(0.f));
  world.Tick(0.1);  // five steps in one frame
  EXPECT_EQ(world.Find("Gate"), nullptr) << "the gate heard the bike and asked to go";
  EXPECT_EQ(bikeLog->events, (Events{"Enter Gate"})) << "no exit in the steps after the request";
  Frames(3);
  EXPECT_EQ(bikeLog->events, (Events{"Enter Gate"}));
}

TEST_F(TriggerTest, TurningTheTriggerSolidEndsThePairWithAnExit) {
  // A struck animal stops being a trigger and becomes solid; the bike hears it leave once.
  bike->transform()->SetPosition(Vec3(0.f));
  Frames(3);
  gateCollider->isTrigger = false;
  Frames(3);
  EXPECT_EQ(bikeLog->events, (Events{"Enter Gate", "Exit Gate"}));
  gateCollider->isTrigger = true;
  Frames(3);
  EXPECT_EQ(bikeLog->events, (Events{"Enter Gate", "Exit Gate", "Enter Gate"}));
}

// Pairs without a rigid body never report; adding one to either side makes the same overlap count.
TEST_F(PhysicsFixture, StaticCollidersWithoutABodyNeverReport) {
  struct Case {
    const char* name;
    bool secondIsTrigger;
    bool bodyOnSecond;
    bool reports;
  };
  const Case cases[] = {
      {"static trigger and static solid", false, false, false},
      {"two static triggers", true, false, false},
      {"static trigger and kinematic solid", false, true, true},
      {"two triggers, one on a body", true, true, true},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::SceneObject* a = Object("A", Vec3(x, 0.f, 0.f));
    Box(a, Vec3(2.f), true);
    TriggerLog* log = Log(a);
    eng::SceneObject* b = Object("B", Vec3(x + 0.5f, 0.f, 0.f));
    if (c.bodyOnSecond) Body(b, true);
    Box(b, Vec3(1.f), c.secondIsTrigger);
    Frames(3);
    EXPECT_EQ(log->events, c.reports ? Events{"Enter B"} : Events{});
    x += 20.f;
  }
}

// Two solids overlapping report nothing either: only triggers do.
TEST_F(PhysicsFixture, SolidsDoNotRaiseTriggerEvents) {
  eng::SceneObject* wall = Object("Wall", Vec3(0.f));
  Box(wall, Vec3(2.f));
  TriggerLog* log = Log(wall);
  eng::SceneObject* bike = Object("Bike", Vec3(0.5f, 0.f, 0.f));
  Body(bike, true);
  Box(bike, Vec3(1.f));
  Frames(3);
  EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsFixture, ChildColliderReportsToTheBodyOnItsAncestor) {
  eng::SceneObject* bike = Object("Bike", Vec3(-5.f, 0.f, 0.f));
  Body(bike, true);
  TriggerLog* bikeLog = Log(bike);
  eng::SceneObject* frame = Object("Frame", Vec3(-5.f, 0.f, 0.f), bike->transform());
  eng::SceneObject* seat = Object("Seat", Vec3(-5.f, 0.5f, 0.f), frame->transform());
  auto* seatCollider = Box(seat, Vec3(1.f));
  TriggerLog* seatLog = Log(seat);
  eng::SceneObject* gate = Object("Gate", Vec3(0.f));
  Box(gate, Vec3(2.f), true);
  TriggerLog* gateLog = Log(gate);
  Frames(2);
  EXPECT_EQ(seatCollider->attachedRigidbody(), bike->GetComponent<eng::Rigidbody>());

  bike->transform()->SetPosition(Vec3(0.f));  // the child rides along
  Frames(3);
  EXPECT_EQ(seatLog->events, (Events{"Enter Gate"}));
  EXPECT_EQ(bikeLog->events, (Events{"Enter Gate"})) << "the body's object hears its child's contact";
  EXPECT_EQ(gateLog->events, (Events{"Enter Seat"})) << "the other side is told the collider, not the body";
  EXPECT_TRUE(frame->GetComponent<eng::Rigidbody>() == nullptr);

  bike->transform()->SetPosition(Vec3(-5.f, 0.f, 0.f));
  Frames(3);
  EXPECT_EQ(bikeLog->events, (Events{"Enter Gate", "Exit Gate"}));
}

TEST_F(PhysicsFixture, ColliderParentedOntoABodyRidesWithItAndLeavesWithIt) {
  // A crate picked up onto the bike's cargo mount, later knocked off again.
  eng::SceneObject* bike = Object("Bike", Vec3(-5.f, 0.f, 0.f));
  eng::Rigidbody* bikeBody = Body(bike, true);
  eng::SceneObject* mount = Object("Mount", Vec3(-5.f, 1.f, 0.f), bike->transform());
  eng::SceneObject* crate = Object("Crate", Vec3(-5.f, 5.f, 0.f));
  auto* crateCollider = Box(crate, Vec3(1.f));
  eng::SceneObject* gate = Object("Gate", Vec3(0.f, 1.f, 0.f));
  Box(gate, Vec3(2.f), true);
  TriggerLog* gateLog = Log(gate);
  Frames(2);
  EXPECT_EQ(crateCollider->attachedRigidbody(), nullptr);

  crate->transform()->SetParent(mount->transform(), false);
  crate->transform()->SetLocalPosition(Vec3(0.f));
  Frames(2);
  EXPECT_EQ(crateCollider->attachedRigidbody(), bikeBody);
  bike->transform()->SetPosition(Vec3(0.f));
  Frames(3);
  EXPECT_EQ(gateLog->events, (Events{"Enter Crate"})) << "the crate is the bike's now";

  crate->transform()->SetParent(nullptr, true);
  bike->transform()->SetPosition(Vec3(-5.f, 0.f, 0.f));
  Frames(3);
  EXPECT_EQ(crateCollider->attachedRigidbody(), nullptr);
  EXPECT_EQ(gateLog->events, (Events{"Enter Crate", "Exit Crate"}))
      << "left behind, the crate is static again: a static collider reports nothing";
}

TEST_F(PhysicsFixture, ABodysOwnCollidersDoNotTriggerEachOther) {
  eng::SceneObject* bike = Object("Bike", Vec3(0.f));
  Body(bike, true);
  Box(bike, Vec3(1.f));
  TriggerLog* log = Log(bike);
  eng::SceneObject* sensor = Object("Sensor", Vec3(0.f), bike->transform());
  Box(sensor, Vec3(2.f), true);
  Frames(3);
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(physics->TriggerPairCount(), 0);
}

TEST_F(PhysicsFixture, TriggerOnAMovingBodyMeetsEveryShape) {
  struct Case {
    const char* name;
    std::function<void(eng::SceneObject*)> addShape;
  };
  const Case cases[] = {
      {"box", [](eng::SceneObject* o) { o->AddComponent<eng::BoxCollider>()->size = Vec3(0.5f); }},
      {"sphere", [](eng::SceneObject* o) { o->AddComponent<eng::SphereCollider>()->radius = 0.3f; }},
      {"capsule along z",
       [](eng::SceneObject* o) {
         auto* c = o->AddComponent<eng::CapsuleCollider>();
         c->radius = 0.2f;
         c->height = 1.f;
         c->direction = 2;
       }},
  };
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::SceneObject* target = Object("Target", Vec3(0.f, 0.f, z));
    c.addShape(target);
    eng::SceneObject* bike = Object("Bike", Vec3(-3.f, 0.f, z));
    Body(bike, true);
    Box(bike, Vec3(1.f), true);
    TriggerLog* log = Log(bike);
    for (int i = 0; i < 120; ++i) {
      bike->transform()->Translate(Vec3(0.05f, 0.f, 0.f), true);
      world.Tick(kFrame);
    }
    EXPECT_EQ(log->events, (Events{"Enter Target", "Exit Target"}));
    z += 20.f;
  }
}

TEST_F(PhysicsFixture, ScaleOfTheTransformScalesTheCollider) {
  // A unit trigger under a parent scaled by 4 reaches a body 1.5 units away.
  eng::SceneObject* holder = Object("Holder", Vec3(0.f));
  holder->transform()->SetLocalScale(Vec3(4.f));
  eng::SceneObject* zone = Object("Zone", Vec3(0.f), holder->transform());
  auto* zoneCollider = Box(zone, Vec3(1.f), true);
  TriggerLog* log = Log(zone);
  eng::SceneObject* bike = Object("Bike", Vec3(1.5f, 0.f, 0.f));
  Body(bike, true);
  Box(bike, Vec3(0.2f));
  Frames(3);
  EXPECT_EQ(log->events, (Events{"Enter Bike"}));
  EXPECT_NEAR(zoneCollider->bounds().size().x, 4.f, 1e-4f);

  holder->transform()->SetLocalScale(Vec3(1.f));  // shrinks away from the bike
  Frames(3);
  EXPECT_EQ(log->events, (Events{"Enter Bike", "Exit Bike"}));
}

}  // namespace
}  // namespace physics_test
