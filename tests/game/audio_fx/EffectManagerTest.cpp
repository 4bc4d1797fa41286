// Pooled particle effects: played at a position, back in their pool when the particles stop,
// reused rather than made again, returned once only.
#include <gtest/gtest.h>

#include "game/audio_fx/EffectManager.h"
#include "game/core/LevelManager.h"
#include "tests/game/audio_fx/AudioFxFixture.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace audiofx_test {
namespace {

using mc::EffectManager;
using mc::EffectPool;
using mc::EffectPs;

// Tests share one world and the EffectManager instance, and read results by searching the world or
// asking the pool. Loading takes a frame, so a test ticks after its first request before it looks
// for a playing effect.
class EffectTest : public AudioFxFixture {
 protected:
  EffectManager* effects = EffectManager::Instance();

  std::vector<EffectPs*> Active() const {
    std::vector<EffectPs*> out;
    for (EffectPs* e : world.FindObjectsOfType<EffectPs>(true))
      if (e->gameObject()->activeSelf()) out.push_back(e);
    return out;
  }
  // Counts the copies at rest as well as those playing, so a higher number means a new copy was
  // made. Active() runs the same search and keeps those switched on.
  std::size_t All() const { return world.FindObjectsOfType<EffectPs>(true).size(); }
  // Looked up afresh on each call. The key is the requested effect's name with "_effectPool"
  // appended.
  EffectPool* Pool() const { return effects->GetPool("Burst_effectPool"); }
};

TEST_F(EffectTest, PlaysAtThePositionAndIsBackInItsPoolWhenTheParticlesStop) {
  const eng::Vec3 where{3.f, 1.f, -2.f};
  effects->PlayEffect("Burst", where);
  ASSERT_NE(Pool(), nullptr) << "registered at once, before the template arrives";
  EXPECT_EQ(Pool()->gameObject()->name, "Burst_effectPool");
  EXPECT_EQ(Pool()->transform()->parent(), effects->transform());
  // The template arrives during this tick, and only then is the pool filled and the waiting
  // request played.
  Frames(1);
  auto active = Active();
  ASSERT_EQ(active.size(), 1u);
  EffectPs* eff = active[0];
  EXPECT_TRUE(eff->Particle()->isPlaying());
  EXPECT_GT(eff->Particle()->particleCount(), 0);
  const eng::Vec3 at = eff->transform()->position();
  EXPECT_FLOAT_EQ(at.x, where.x);
  EXPECT_FLOAT_EQ(at.y, where.y);
  EXPECT_FLOAT_EQ(at.z, where.z);
  // The pool is filled with 10 copies and one is out playing, which leaves 9.
  EXPECT_EQ(Pool()->effectPool->FreeCount(), 9u);

  // The two waits bracket the end of the particles: still playing at about 0.9 s, back in the pool
  // by about 1.05 s.
  Seconds(0.9);
  EXPECT_TRUE(eff->gameObject()->activeSelf());
  Seconds(0.15);
  EXPECT_FALSE(eff->gameObject()->activeSelf());
  EXPECT_EQ(Pool()->effectPool->FreeCount(), 10u);
  EXPECT_EQ(eff->transform()->parent(), Pool()->transform());
  EXPECT_FALSE(eff->gameObject()->DestroyPending()) << "the authored destroy-on-stop must not apply";
}

TEST_F(EffectTest, FirstPlayOfAPooledCopyAllocatesNothing) {
  // A copy's first play is mid-race (the first pickup of its kind): its particles and the name it
  // is played under were made room for when the pool was filled.
  effects->PlayEffect("Burst", eng::Vec3(0.f));
  Frames(1);
  ASSERT_NE(Pool(), nullptr);
  // The first request is still playing its own copy, so this one comes from the nine that have not
  // played yet.
  EffectPs* eff = Pool()->GetEffect();
  ASSERT_NE(eff, nullptr);
  // A reference to the pool's own name, so no string is built while allocations are being counted.
  const std::string& key = Pool()->gameObject()->name;
  std::size_t made = 0;
  {
    // The count is read inside this block, before any check runs, so that memory used by the test
    // framework is not included.
    testing_support::AllocationCounter allocations;
    eff->PlayEffect(eng::Vec3(1.f), [](const std::string&, EffectPs*) {}, key);
    Frames(1);
    made = allocations.Count();
  }
  if (testing_support::AllocationCounter::Available()) {
    EXPECT_EQ(made, 0u);
  }
  EXPECT_GT(eff->Particle()->particleCount(), 0);
  EXPECT_EQ(eff->effName, key);
}

TEST_F(EffectTest, RequestsInOneFrameUseSeparateEffectsAndThePoolOnlyGrows) {
  effects->PlayEffect("Burst", eng::Vec3(0.f));
  effects->PlayEffect("Burst", eng::Vec3(0.f));  // the template is still loading: nothing plays
  Frames(1);
  EXPECT_EQ(Active().size(), 1u);
  Seconds(1.1);

  for (int i = 0; i < 3; ++i) effects->PlayEffect("Burst", eng::Vec3(static_cast<float>(i), 0.f, 0.f));
  // The template is loaded by now, so requests play at once and no tick is needed before looking.
  auto three = Active();
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NE(three[0], three[1]);
  EXPECT_NE(three[1], three[2]);
  Seconds(1.1);
  EXPECT_TRUE(Active().empty());

  // Twelve alive at once: two more are made and kept; the next twelve make none.
  for (int round = 0; round < 2; ++round) {
    // In round one the 10 free copies run out and the last two requests make new ones, so 12 come
    // back. Round two takes those 12, and the total stays at 12.
    for (int i = 0; i < 12; ++i) effects->PlayEffect("Burst", eng::Vec3(0.f));
    EXPECT_EQ(Active().size(), 12u);
    Seconds(1.1);
    EXPECT_EQ(Pool()->effectPool->FreeCount(), 12u);
    EXPECT_EQ(All(), 12u);
  }
}

TEST_F(EffectTest, StoppedEarlyItReturnsOnceAndReplaysFromAFreshStart) {
  effects->PlayEffect("Burst", eng::Vec3(0.f));
  Frames(1);
  EffectPs* eff = Active().at(0);
  Seconds(0.3);
  eff->StopEffect();
  EXPECT_FALSE(eff->gameObject()->activeSelf());
  EXPECT_EQ(eff->Particle()->particleCount(), 0);
  EXPECT_EQ(Pool()->effectPool->FreeCount(), 10u);
  // Neither a second stop nor passing the time the burst would have ended may return it again. A
  // count of 11 would mean one copy could be handed to two requests.
  eff->StopEffect();
  Seconds(1.0);
  EXPECT_EQ(Pool()->effectPool->FreeCount(), 10u) << "returned twice";

  // Taken again, it bursts anew rather than carrying on the cut-off cycle.
  for (int i = 0; i < 10; ++i) effects->PlayEffect("Burst", eng::Vec3(0.f));
  // Ten requests empty the pool, so eff is among those playing whatever order the pool hands them
  // out in.
  Frames(1);
  EXPECT_EQ(eff->Particle()->particleCount(), 5);
  Seconds(0.9);
  EXPECT_TRUE(eff->gameObject()->activeSelf());
  Seconds(0.15);
  EXPECT_EQ(Pool()->effectPool->FreeCount(), 10u);
}

TEST_F(EffectTest, ACallbackForAKeyWithoutAPoolLogsAndLeavesTheEffect) {
  effects->PlayEffect("Burst", eng::Vec3(0.f));
  Frames(1);
  EffectPs* eff = Active().at(0);
  // The unknown key finds no pool, so the effect is neither switched off nor put back, and Burst's
  // own pool stays at 9.
  effects->EffectCallback("Nope_effectPool", eff);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "没有找到名为:Nope_effectPool的特效对象池！"));
  EXPECT_TRUE(eff->gameObject()->activeSelf());
  EXPECT_EQ(Pool()->effectPool->FreeCount(), 9u);
}

TEST_F(EffectTest, AMissingTemplateLogsAndLaterRequestsPlayNothing) {
  effects->PlayEffect("NoSuchEffect", eng::Vec3(0.f));
  Frames(1);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Effect NoSuchEffect load faild!"));
  effects->PlayEffect("NoSuchEffect", eng::Vec3(0.f));
  Frames(1);
  EXPECT_TRUE(Active().empty());
  // The pool is registered when the effect is requested, so it exists even though its template
  // could not be loaded. A pool that is not null therefore does not prove there is anything to
  // play.
  EXPECT_NE(effects->GetPool("NoSuchEffect_effectPool"), nullptr);
}

TEST_F(EffectTest, TheMainLevelPreloadReachesTheManager) {
  ASSERT_TRUE(mc::LevelManager::preloadMainEffects);
  mc::LevelManager::preloadMainEffects();
  EXPECT_TRUE(effects->preLoaded);
}

}  // namespace
}  // namespace audiofx_test
