// The instance pool: a copy given back is parked asleep and handed out again reset to its
// template; a copy whose tree changed, or anything the pool did not make, is destroyed instead;
// reuse after warm-up allocates nothing.
#include <gtest/gtest.h>

#include "engine/scene/InstancePool.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "tests/support/alloc/AllocationCounter.h"

using namespace eng;

namespace {

// The two counters are left out of Reflect on purpose: the pool restores the reflected fields from
// the template, while creates and enables keep counting over the whole life of a copy.
struct Crate : Component {
  int fill = 0;
  std::string label;
  Ref<SceneObject> lid;  // inside the template
  int enables = 0, creates = 0;
  void OnCreate() override { ++creates; }
  void OnEnable() override { ++enables; }
  static void Reflect(TypeBuilder<Crate>& b) {
    b.Field("fill", &Crate::fill).Field("label", &Crate::label).Field("lid", &Crate::lid);
  }
};

struct Registration {
  Registration() { ComponentRegistry::Instance().Register<Crate>("PoolCrate"); }
};
// Constructed during static initialisation, so the type is registered before a test body takes a
// copy of a template that carries it.
const Registration registration;

class InstancePoolTest : public ::testing::Test {
 protected:
  InstancePoolTest() {
    // The template is built detached, outside the scenes, so its own Crate is not woken and serves
    // just as the source of values.
    tpl = world.CreateDetached("Crate");
    SceneObject* lid = world.CreateDetached("Lid");
    world.Place(lid, tpl->transform());
    lid->transform()->SetLocalPosition(Vec3(0, 1, 0));
    auto* c = tpl->AddComponent<Crate>();
    c->fill = 3;
    // Longer than the inline buffer of common std::string implementations, so restoring it also
    // exercises heap storage.
    c->label = "a label long enough to live on the heap";
    c->lid = lid;
    mount = world.CreateObject("Mount");
  }
  World world;
  // Members initialise in declaration order, so world has to stay above pool, whose initialiser
  // uses it. The constructor body then fills in tpl and mount.
  InstancePool& pool = InstancePool::Of(world);
  SceneObject* tpl = nullptr;
  SceneObject* mount = nullptr;
};

TEST_F(InstancePoolTest, GivenBackCopyComesBackResetToTheTemplate) {
  SceneObject* a = pool.Take(tpl, mount->transform());
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform()->parent(), mount->transform());
  auto* crate = a->GetComponent<Crate>();
  SceneObject* lid = a->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(crate->lid.get(), lid);

  // Used: fields changed, the lid hidden and moved, the crate moved and scaled.
  crate->fill = 9;
  crate->label = "x";
  lid->SetActive(false);
  lid->transform()->SetLocalPosition(Vec3(5, 5, 5));
  a->transform()->SetLocalScale(Vec3(3));
  // The pointers crate and lid stay usable after this call, because an unchanged tree is parked
  // rather than destroyed.
  pool.Give(a);
  EXPECT_FALSE(a->activeInHierarchy()) << "parked copies sleep";
  EXPECT_NE(a->transform()->parent(), mount->transform());
  EXPECT_EQ(pool.ParkedCount(tpl), 1);

  SceneObject* b = pool.Take(tpl, mount->transform());
  EXPECT_EQ(b, a) << "the parked copy is reused";
  EXPECT_EQ(pool.ParkedCount(tpl), 0);
  EXPECT_EQ(crate->fill, 3);
  EXPECT_EQ(crate->label, "a label long enough to live on the heap");
  EXPECT_EQ(crate->lid.get(), lid) << "references point into the copy, not the template";
  EXPECT_TRUE(lid->activeInHierarchy());
  EXPECT_EQ(lid->transform()->localPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(a->transform()->localScale(), Vec3(1));
  EXPECT_EQ(crate->creates, 1) << "created once";
  EXPECT_EQ(crate->enables, 2) << "woken again on reuse";
}

TEST_F(InstancePoolTest, WhatThePoolCannotReuseIsDestroyed) {
  // Each row changes the shape of the tree in its own way. The lambdas capture nothing, so they
  // convert to plain function pointers.
  struct Case {
    const char* name;
    void (*spoil)(World&, SceneObject* copy);
  };
  const Case cases[] = {
      {"a child added", [](World& w, SceneObject* c) { w.CreateObject("Extra", c->transform()); }},
      {"a component added", [](World&, SceneObject* c) { c->AddComponent<Crate>(); }},
      {"a child destroyed",
       [](World& w, SceneObject* c) { w.Destroy(c->transform()->GetChild(0)->gameObject()); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SceneObject* a = pool.Take(tpl, mount->transform());
    k.spoil(world, a);
    // Destruction is deferred to the end of the frame, so the lid in the last row is really gone
    // from the copy once this Tick has run and before Give looks at the tree.
    world.Tick(1.0 / 60);
    pool.Give(a);
    // The handle can still be made here because the rejected copy lives until the next Tick. For
    // the same reason its address cannot be reused by b, which makes the pointer comparison below
    // meaningful.
    Ref<SceneObject> old(a);
    SceneObject* b = pool.Take(tpl, mount->transform());
    EXPECT_NE(b, a) << "a fresh copy instead";
    world.Tick(1.0 / 60);
    EXPECT_FALSE(old) << "the changed copy is gone";
    std::vector<Crate*> crates;
    b->GetComponents(crates);
    // One Crate shows that the component added in the second row did not leak into the fresh copy.
    EXPECT_EQ(crates.size(), 1u);
    // Hands the intact copy back, so the next row can start from a parked one.
    pool.Give(b);
  }

  SceneObject* stranger = world.CreateObject("Stranger");
  Ref<SceneObject> ref(stranger);
  pool.Give(stranger);
  world.Tick(1.0 / 60);
  EXPECT_FALSE(ref) << "an object the pool did not make is destroyed";
}

TEST_F(InstancePoolTest, PrewarmedCopiesAreSetUpAndAsleepAndReuseAllocatesNothing) {
  pool.Prewarm(tpl, 4);
  EXPECT_EQ(pool.ParkedCount(tpl), 4);
  // Asking for 2 with 4 already parked neither adds copies nor drops any.
  pool.Prewarm(tpl, 2);
  EXPECT_EQ(pool.ParkedCount(tpl), 4) << "prewarming tops up, never beyond the count";

  std::vector<SceneObject*> out;
  // Room for four pointers up front, and clear() keeps that capacity, so the vector itself adds
  // nothing to the allocation count below.
  out.reserve(4);
  for (int i = 0; i < 4; ++i) out.push_back(pool.Take(tpl, mount->transform()));
  EXPECT_EQ(out[0]->GetComponent<Crate>()->creates, 1) << "created while prewarming, once";
  EXPECT_EQ(out[0]->GetComponent<Crate>()->enables, 2) << "awake while prewarming, and again now";
  // This first full round of Take and Give belongs to the warm-up and has to finish before
  // counting starts.
  for (SceneObject* o : out) pool.Give(o);
  out.clear();

  // Counting starts here and covers 20 rounds of 4 copies, 80 Take and Give pairs. Writing fill in
  // each round makes the copies differ from the template again, so the reset has work to do.
  testing_support::AllocationCounter allocations;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 4; ++i) out.push_back(pool.Take(tpl, mount->transform()));
    for (SceneObject* o : out) {
      o->GetComponent<Crate>()->fill = round;
      pool.Give(o);
    }
    out.clear();
  }
  // The loop runs either way, but the count is checked just where the counter is available in the
  // build.
  if (testing_support::AllocationCounter::Available()) {
    EXPECT_EQ(allocations.Count(), 0u);
  }
}

}  // namespace
