// Pools, the Extend helpers and Global's random ranges.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/Extend.h"
#include "game/core/Global.h"
#include "game/core/SimpleMonoPool.h"
#include "game/core/SimplePool.h"

namespace {
// Recycle resets the counter, which lets a test see from the outside that Put has called it.
struct Bullet : mc::IPool {
  int used = 0;
  void Recycle() override { used = 0; }
};
// Counts the calls instead of resetting, so that a test can tell one Recycle from several.
struct Coin : eng::Component, mc::IPool {
  int recycled = 0;
  void Recycle() override { ++recycled; }
};
struct Registration {
  Registration() { eng::ComponentRegistry::Instance().Register<Coin>("Coin"); }
};
// A static object, so Coin is registered under its name before main runs a test.
const Registration registration;
}  // namespace

TEST(SimplePoolTest, StartsEmptyAndServesEveryGet) {
  mc::SimplePool<Bullet> pool(0);
  Bullet* a = pool.Get();
  a->used = 3;
  pool.Put(a);
  EXPECT_EQ(a->used, 0);
  // The recycled item is served first; the Get after it finds the pool empty and has to make
  // another.
  EXPECT_EQ(pool.Get(), a);
  EXPECT_NE(pool.Get(), a);
}

// The free list is first in, first out however often it has wrapped round or grown.
TEST(SimplePoolTest, HandsOutTheLongestWaitingItemFirst) {
  mc::SimplePool<Bullet> pool(3);
  // The pool begins with three items. Once a is put back it waits behind the other two, so the
  // next Gets give b and c before a comes round again.
  Bullet* a = pool.Get();
  pool.Put(a);
  Bullet* b = pool.Get();
  Bullet* c = pool.Get();
  EXPECT_EQ(pool.Get(), a);
  pool.Put(b);
  pool.Put(c);
  pool.Put(a);
  std::vector<Bullet*> order;
  for (int i = 0; i < 4; ++i) order.push_back(pool.Get());
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], c);
  EXPECT_EQ(order[2], a);
  Bullet* d = order[3];
  EXPECT_TRUE(d != a && d != b && d != c) << "an empty pool makes a new item";
  // More free items than it ever held before, put back while its front is mid-way.
  std::vector<Bullet*> extra;
  // All four items are out at this point, so these twelve are new. Together with d, a, b and c
  // they make the 16 free items counted below.
  for (int i = 0; i < 12; ++i) extra.push_back(pool.Get());
  for (Bullet* x : {d, a, b, c}) pool.Put(x);
  for (Bullet* x : extra) pool.Put(x);
  EXPECT_EQ(pool.FreeCount(), 16u);
  // Growing must keep the order of the queue: the four put back first come out first, then the
  // twelve in their own order.
  for (Bullet* x : {d, a, b, c}) EXPECT_EQ(pool.Get(), x);
  for (Bullet* x : extra) EXPECT_EQ(pool.Get(), x);
}

TEST(SimpleMonoPoolTest, MakesInactiveInstancesAndGrowsOnDemand) {
  eng::World world;
  eng::SceneObject* tpl = world.CreateDetached("Coin");
  tpl->AddComponent<Coin>();
  eng::SceneObject* parent = world.CreateObject("Pool");
  int inits = 0;
  mc::SimpleMonoPool<Coin> pool(tpl, parent->transform(), [&](Coin*) { ++inits; }, 10);
  // The callback has run for each of the ten instances made up front, and all of them hang under
  // the pool's parent.
  EXPECT_EQ(inits, 10);
  EXPECT_EQ(parent->transform()->childCount(), 10);
  std::vector<Coin*> got;
  for (int i = 0; i < 11; ++i) got.push_back(pool.Get());
  // Get hands out the prepared instances inactive; switching them on is left to the caller.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(got[static_cast<size_t>(i)]->gameObject()->activeSelf());
  EXPECT_EQ(inits, 11) << "the 11th Get makes a new one";
  EXPECT_EQ(pool.FreeCount(), 0u);
  // Activated and moved out from under the parent, so that Put has both to undo as well as calling
  // Recycle.
  got[0]->gameObject()->SetActive(true);
  got[0]->transform()->SetParent(nullptr);
  pool.Put(got[0], true);
  EXPECT_EQ(got[0]->recycled, 1);
  EXPECT_FALSE(got[0]->gameObject()->activeSelf());
  EXPECT_EQ(got[0]->transform()->parent(), parent->transform());
}

TEST(ExtendTest, FindAndBetween) {
  // A search without a match, in an empty list too, gives an entry with an empty name, so callers
  // test the name.
  EXPECT_TRUE(mc::Extend::Find({}, "Stage").name.empty());
  std::vector<mc::AsyncPrefabs> list{{"A", nullptr, nullptr}, {"B", nullptr, nullptr}};
  EXPECT_EQ(mc::Extend::Find(list, "B").name, "B");
  EXPECT_TRUE(mc::Extend::Find(list, "b").name.empty()) << "ordinal comparison";
  // Both ends belong to the range, so 5 lies between 5 and 5.
  EXPECT_TRUE(mc::Extend::Between(5, 5, 5));
  EXPECT_FALSE(mc::Extend::Between(6, 1, 5));
}

TEST(GlobalTest, RandomRangesAreInclusiveAndTimeDiffIsPositive) {
  eng::World world;
  for (int i = 0; i < 2000; ++i) {
    const int c = mc::Global::CastleCoinBonus();
    ASSERT_GE(c, 450);
    ASSERT_LE(c, 500);
    const int a = mc::Global::CastleAtkCoinBonus();
    ASSERT_GE(a, 50);
    ASSERT_LE(a, 80);
  }
  using namespace std::chrono;
  const auto t1 = system_clock::time_point(seconds(100)), t2 = system_clock::time_point(seconds(40));
  // The order of the arguments does not matter: 100 s and 40 s differ by 60 s either way round.
  EXPECT_EQ(mc::Global::TimeDiff(t1, t2), mc::Global::TimeDiff(t2, t1));
  EXPECT_EQ(mc::Global::TimeDiff(t1, t2), seconds(60));
  // The fixed step follows the game time, and 0.5 gives 0.01 s.
  mc::Global::SetGameTime(0.5f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.01f);
}
