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

// Counts live particles after a known number of 1/60 s frames and compares the total with what the
// emission settings should have produced. MakeSystem gives particles a 10 s life, longer than
// these counting runs, so unless a test shortens it nothing dies and the count equals everything
// emitted. Table-driven cases cover bursts, rates and spawn shapes; single tests cover cycle
// wraps, the cap, manual emission, time scale and Simulate. The shape cases skip the World and
// sample a ParticleShape directly.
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

// With a single cycle the interval plays no part, so most cases leave it at its default.
ParticleBurst Burst(float time, int count, int cycles = 1, float interval = 0.01f) {
  return ParticleBurst{time, count, cycles, interval};
}

// Frames are turned into seconds to get the counts. Three cycles of 3 from 0.1 s at 0.2 s spacing
// fire at 0.1, 0.3 and 0.5: 20 frames are 0.33 s, so two have fired and 6 live, while 60 frames
// see all 9. A looping 1 s cycle run for 150 frames, or 2.5 s, starts at 0, 1 and 2 s and gives 3
// x 4 = 12. A burst at 1.5 s lies beyond its 1 s cycle and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Fx, BurstCounts,
    ::testing::Values(BurstCase{"AtZeroOnFirstFrame", 5, false, {Burst(0, 5)}, 1000, 1, 5},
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
    // Longer than the second being measured, so no cycle wrap takes part in these cases.
    p.main.duration = 5;
  });
  RunFrames(world, 60);
  EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " delay " << c.startDelay;
}

// The expected count is the rate times the part of the second left after the delay: 10 per second
// with a 0.5 s delay gives 5, and a 2 s delay gives 0. Rates that do not divide evenly into frames
// need the remainder carried over: 7 per second is about 0.12 a frame, and 250 is about 4.17.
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
  // 120 frames are 2 s, or eight cycles of 0.25 s, and 12 x 2 = 24. One frame adds only 0.2 of a
  // particle, so the count depends on what is carried from frame to frame.
  EXPECT_EQ(ps->particleCount(), 24);
}

TEST(ParticleEmission, MaxParticlesCapsRateAndEmit) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.emission.rateOverTime = 1000;
    p.main.maxParticles = 50;
  });
  // At 1000 per second about 16.7 particles are due each frame, so the cap is reached within the
  // first few frames and must then hold.
  RunFrames(world, 60);
  EXPECT_EQ(ps->particleCount(), 50);
  // A manual emit obeys the same cap: with the system full it adds nothing.
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 50);
  ps->Clear();
  // Clearing frees the room at once. No frame runs before the count is read, so the 7 come from
  // this call and not from the rate.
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
  // A life of 0.5 s is 30 frames, so 40 are enough for all three to die. Particles must therefore
  // age even though the system was never started.
  RunFrames(world, 40);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace

namespace {

TEST(ParticleEmission, ScaledTimeUnlessUnscaledIsAsked) {
  for (bool unscaled : {false, true}) {
    World world;
    auto* ps = MakeSystem(world, [&](ParticleSystem& p) {
      p.emission.rateOverTime = 10;
      p.main.useUnscaledTime = unscaled;
    });
    // Set after the system has woken, and before its first frame, so no scaled time has passed
    // yet.
    world.SetTimeScale(0);  // a pause menu
    RunFrames(world, 60);
    // The ticks still pass 1/60 s each, so the unscaled system sees one second and emits 10, while
    // the scaled one sees none.
    EXPECT_EQ(ps->particleCount(), unscaled ? 10 : 0) << "unscaled " << unscaled;
  }
}

TEST(ParticleEmission, SimulateFastForwardsAndLeavesThePreviewPaused) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.main.playOnAwake = false;
    p.emission.rateOverTime = 20;
    p.emission.bursts = {ParticleBurst{0.25f, 5, 1, 0.01f}};
  });
  // Half a second at 20 per second gives 10, and the burst at 0.25 s adds 5.
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 15);
  EXPECT_TRUE(ps->isPaused());
  RunFrames(world, 30);
  EXPECT_EQ(ps->particleCount(), 15);
  ps->Simulate(0.5f);  // restarts: the old particles are gone
  // Continuing from the earlier state would have added to the 15 already there, so the same count
  // shows a fresh start.
  EXPECT_EQ(ps->particleCount(), 15);
}

// One shape with its own rule. The check is a plain function pointer, so the lambdas in the table
// cannot capture anything and must repeat the shape's numbers as literals; change both together.
struct ShapeCase {
  std::string name;
  ParticleShape shape;
  // Checks one sampled spawn; returns what is wrong, or "" when it fits the shape.
  std::string (*check)(const ParticleSpawn&);
};

ParticleShape Shape(ParticleShapeType type, float angle, float radius, Vec3 box) {
  ParticleShape s;
  s.shape = type;
  s.angle = angle;
  s.radius = radius;
  s.boxSize = box;
  return s;
}

class ShapeSpawns : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeSpawns, StayInsideTheShape) {
  const ShapeCase& c = GetParam();
  // A fixed seed makes the 500 samples the same on each run, so a failing sample number can be
  // reproduced.
  Random random(99);
  for (int i = 0; i < 500; ++i) {
    const ParticleSpawn s = c.shape.Sample(random);
    ASSERT_NEAR(glm::length(s.direction), 1.f, 1e-4f);
    const std::string wrong = c.check(s);
    // Stops at the first bad sample, so one broken shape does not report up to 500 failures.
    ASSERT_TRUE(wrong.empty()) << wrong << " at sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fx, ShapeSpawns,
    ::testing::Values(ShapeCase{"Cone", Shape(ParticleShapeType::Cone, 25, 1, Vec3{1}),
                                [](const ParticleSpawn& s) -> std::string {
                                  // Cone particles start on a flat disc at z = 0 whose radius is
                                  // the shape's radius; the small excess allows for float
                                  // rounding.
                                  if (s.position.z != 0 || glm::length(Vec2(s.position)) > 1.0001f)
                                    return "off the base disc";
                                  // The angle is measured from the +z axis to the side, so 25
                                  // allows a full opening of 50 degrees.
                                  if (Vector3::Angle(s.direction, Vector3::forward) > 25.01f)
                                    return "outside the cone";
                                  return "";
                                }},
                      ShapeCase{"ConeFromApex", Shape(ParticleShapeType::Cone, 10, 0, Vec3{1}),
                                [](const ParticleSpawn& s) -> std::string {
                                  // A radius of 0 shrinks the base disc to a single point, so the
                                  // position has to match exactly.
                                  if (s.position != Vector3::zero) return "not at the apex";
                                  return Vector3::Angle(s.direction, Vector3::forward) > 10.01f
                                             ? "outside the cone"
                                             : "";
                                }},
                      ShapeCase{"Sphere", Shape(ParticleShapeType::Sphere, 0, 2, Vec3{1}),
                                [](const ParticleSpawn& s) -> std::string {
                                  if (glm::length(s.position) > 2.0001f) return "outside the ball";
                                  // Close to the centre the position is too short to give a
                                  // reliable direction, so the outward check is skipped there.
                                  if (glm::length(s.position) > 1e-3f &&
                                      Vector3::Angle(s.direction, s.position) > 0.1f)
                                    return "not outwards";
                                  return "";
                                }},
                      ShapeCase{"Box", Shape(ParticleShapeType::Box, 0, 0, Vec3{1, 2, 3}),
                                [](const ParticleSpawn& s) -> std::string {
                                  const Vec3 a = glm::abs(s.position);
                                  // The box size is the full edge length centred on the origin, so
                                  // {1, 2, 3} allows 0.5, 1 and 1.5 to each side.
                                  if (a.x > 0.5f || a.y > 1.f || a.z > 1.5f) return "outside the box";
                                  return s.direction == Vector3::forward ? "" : "not along +z";
                                }},
                      ShapeCase{"Edge", Shape(ParticleShapeType::Edge, 0, 3, Vec3{1}),
                                [](const ParticleSpawn& s) -> std::string {
                                  // The radius is half the length of the edge: 3 allows x from -3
                                  // to 3.
                                  if (s.position.y != 0 || s.position.z != 0 || std::abs(s.position.x) > 3)
                                    return "off the edge";
                                  return s.direction == Vector3::up ? "" : "not along +y";
                                }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
