// Emission: bursts at their times (cycles, looping, the end of a one-shot cycle), the steady rate
// over a second, start delay and the maxParticles cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FxTestWorld.h"

using namespace eng;
using fx_test::MakeSystem;
using fx_test::RunFrames;

namespace {

struct BurstCase {
  std::string name;
  float duration;
  bool looping;
  std::vector<ParticleBurst> bursts;
  int maxParticles;
  int frames;
  int expected;
};

class BurstCounts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(BurstCounts, CountAfterFrames) {
  const BurstCase& c = GetParam();
  World world;
  auto* ps = MakeSystem(world, [&](ParticleSystem& p) {
    p.main.duration = c.duration;
    p.main.looping = c.looping;
    p.main.maxParticles = c.maxParticles;
    p.emission.bursts = c.bursts;
  });
  RunFrames(world, c.frames);
  EXPECT_EQ(ps->particleCount(), c.expected);
}

ParticleBurst Burst(float time, int count, int cycles = 1, float interval = 0.01f) {
  return ParticleBurst{time, count, cycles, interval};
}

INSTANTIATE_TEST_SUITE_P(
    Fx, BurstCounts,
    ::testing::Values(
        BurstCase{"AtZeroOnFirstFrame", 5, false, {Burst(0, 5)}, 1000, 1, 5},
        BurstCase{"LaterBurstNotYet", 5, false, {Burst(0, 5), Burst(0.5f, 7)}, 1000, 20, 5},
        BurstCase{"LaterBurstFired", 5, false, {Burst(0, 5), Burst(0.5f, 7)}, 1000, 40, 12},
        BurstCase{"CyclesHalfWay", 5, false, {Burst(0.1f, 3, 3, 0.2f)}, 1000, 20, 6},
        BurstCase{"CyclesAll", 5, false, {Burst(0.1f, 3, 3, 0.2f)}, 1000, 60, 9},
        BurstCase{"LoopingRepeatsEachCycle", 1, true, {Burst(0, 4)}, 1000, 150, 12},
        BurstCase{"OneShotFiresOnce", 1, false, {Burst(0, 4)}, 1000, 150, 4},
        BurstCase{"BurstAfterDurationNeverFires", 1, false, {Burst(1.5f, 4)}, 1000, 150, 0},
        BurstCase{"CappedByMaxParticles", 5, false, {Burst(0, 50)}, 20, 1, 20}),
    [](const auto& info) { return info.param.name; });

struct RateCase {
  float rate;
  float startDelay;
  int expected;
};

class RateOverOneSecond : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateOverOneSecond, EmitsRateParticles) {
  const RateCase c = GetParam();
  World world;
  auto* ps = MakeSystem(world, [&](ParticleSystem& p) {
    p.emission.rateOverTime = c.rate;
    p.main.startDelay = c.startDelay;
    p.main.duration = 5;
  });
  RunFrames(world, 60);
  EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " delay " << c.startDelay;
}

INSTANTIATE_TEST_SUITE_P(Fx, RateOverOneSecond,
                         ::testing::Values(RateCase{0, 0, 0}, RateCase{1, 0, 1}, RateCase{7, 0, 7},
                                           RateCase{10, 0, 10}, RateCase{30, 0, 30}, RateCase{60, 0, 60},
                                           RateCase{100, 0, 100}, RateCase{250, 0, 250},
                                           RateCase{10, 0.5f, 5}, RateCase{10, 2.f, 0}));

TEST(ParticleEmission, RateKeepsAccumulatingAcrossCycleWraps) {
  // A short looping cycle must not lose the fraction carried between frames at each wrap.
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.emission.rateOverTime = 12;
    p.main.duration = 0.25f;
  });
  RunFrames(world, 120);
  EXPECT_EQ(ps->particleCount(), 24);
}

TEST(ParticleEmission, MaxParticlesCapsRateAndEmit) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.emission.rateOverTime = 1000;
    p.main.maxParticles = 50;
  });
  RunFrames(world, 60);
  EXPECT_EQ(ps->particleCount(), 50);
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 50);
  ps->Clear();
  ps->Emit(7);
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST(ParticleEmission, EmitWorksWithoutPlaying) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.main.playOnAwake = false;
    p.main.startLifetime = 0.5f;
  });
  RunFrames(world, 3);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 3);
  RunFrames(world, 40);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
