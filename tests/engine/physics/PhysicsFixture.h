#pragma once
// A world with physics and a controlled clock, builders for the usual test objects, and a
// component that records the trigger events its object hears as "Enter Other" / "Exit Other".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace physics_test {

constexpr double kFrame = 1.0 / 60.0;

class TriggerLog : public eng::Component {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(eng::Collider* other) override {
    events.push_back("Enter " + other->gameObject()->name);
  }
  void OnTriggerExit(eng::Collider* other) override { events.push_back("Exit " + other->gameObject()->name); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() { eng::RegisterPhysicsModule(); }  // instancing copies registered types only

  eng::World world;
  eng::PhysicsWorld* physics = world.AddSystem<eng::PhysicsWorld>(world);

  eng::SceneObject* Object(const std::string& name, const eng::Vec3& pos, eng::Transform* parent = nullptr) {
    eng::SceneObject* o = world.CreateObject(name, parent);
    o->transform()->SetPosition(pos);
    return o;
  }
  eng::BoxCollider* Box(eng::SceneObject* o, const eng::Vec3& size, bool trigger = false) {
    auto* c = o->AddComponent<eng::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  eng::Rigidbody* Body(eng::SceneObject* o, bool kinematic, float mass = 1.f, bool gravity = true) {
    auto* rb = o->AddComponent<eng::Rigidbody>();
    rb->isKinematic = kinematic;
    rb->mass = mass;
    rb->useGravity = gravity;
    rb->angularDrag = 0.f;
    return rb;
  }
  TriggerLog* Log(eng::SceneObject* o) { return o->AddComponent<TriggerLog>(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Ticks 1/60 s frames until exactly `steps` more physics steps have run.
  void Steps(int steps) {
    const auto target = world.time().stepCount + steps;
    while (world.time().stepCount < target) world.Tick(kFrame);
  }
};

}  // namespace physics_test
