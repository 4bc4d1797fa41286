#pragma once
// A headless world with physics, the game clock and timer events, frames of exactly 1/60 s and a
// seeded random source: hazards are built on it by hand, a few objects each.
#include <gtest/gtest.h>

#include <string>

#include "app/GameComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/view/EngineModules.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "tests/support/LogCapture.h"

namespace hazard_test {

class HazardFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::LogCapture logs;
  eng::World world;
  eng::PhysicsWorld* physics = nullptr;

  HazardFixture() {
    eng::RegisterEngineModules();
    mc::RegisterGameComponents();
    physics = world.AddSystem<eng::PhysicsWorld>(world);
    world.random().InitState(7);
    mc::TimeManager::Instance();
    mc::TimerEventMgr::Instance();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  eng::SceneObject* Make(const std::string& name, eng::Vec3 at = eng::Vec3(0.f), eng::Transform* parent = nullptr) {
    eng::SceneObject* o = world.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    return o;
  }
};

}  // namespace hazard_test
