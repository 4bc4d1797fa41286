// Singleton components: find, create, persistence, and the accessor after destruction.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/ASingleton.h"

namespace {
// The two bases differ in where a created object lives: an ASingleton moves to the persistent
// scene, an ASingletonOnly does not.
class Radio : public mc::ASingleton<Radio> {};
class Lamp : public mc::ASingletonOnly<Lamp> {};
}  // namespace

TEST(Singletons, AccessorCreatesAnObjectNamedAfterTheTypeOnce) {
  eng::World world;
  Radio* r = Radio::Instance();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->gameObject()->name, "Radio");
  EXPECT_EQ(Radio::Instance(), r);
  EXPECT_EQ(r->gameObject()->scene(), world.PersistentScene()) << "a root singleton survives level loads";
  Lamp* l = Lamp::Instance();
  EXPECT_NE(l->gameObject()->scene(), world.PersistentScene());
}

TEST(Singletons, AccessorFindsAnExistingComponent) {
  eng::World world;
  // The object is called "Boot", so the accessor has to find it by its component and not by the
  // name it would give a new one.
  auto* placed = world.CreateObject("Boot")->AddComponent<Radio>();
  EXPECT_EQ(Radio::Instance(), placed);
  EXPECT_EQ(Radio::RawInstance(), placed);
}

TEST(Singletons, AfterDestructionTheAccessorAnswersNullForTheRestOfTheRun) {
  {
    // The inner scope ends this world before the next one is made. The tick after Destroy lets the
    // removal take effect before the accessor is asked.
    eng::World world;
    Radio* r = Radio::Instance();
    world.Destroy(r->gameObject());
    world.Tick(1.0 / 60);
    EXPECT_TRUE(Radio::ApplicationIsQuit());
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_EQ(Radio::Instance(), nullptr) << "and does not create a new one";
  }
  eng::World next;  // a new run starts fresh
  EXPECT_NE(Radio::Instance(), nullptr);
}
