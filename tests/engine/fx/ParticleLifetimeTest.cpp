// Particles age and die; colour and size follow their age; stopping reports once, when the last
// particle is gone; pausing freezes; the two simulation spaces.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "FxTestWorld.h"

using namespace eng;
using fx_test::MakeSystem;
using fx_test::RunFrames;

namespace {

// One burst at 0 in a cycle longer than any test.
ParticleSystem* OneBurst(World& world, int count, float lifetime) {
  // The parameters are captured by reference, which works because MakeSystem calls the function
  // before it returns and does not keep it.
  return MakeSystem(world, [&](ParticleSystem& p) {
    p.main.startLifetime = lifetime;
    p.main.duration = 100;
    p.emission.bursts = {ParticleBurst{0, count, 1, 0.01f}};
  });
}

TEST(ParticleLifetime, ParticlesDieAtTheirLifetime) {
  World world;
  auto* ps = OneBurst(world, 10, 0.5f);
  RunFrames(world, 25);  // born on frame 1, 24 frames old
  EXPECT_EQ(ps->particleCount(), 10);
  // Now 34 frames old, about 0.57 s, which is past the 0.5 s life with a few frames to spare for
  // rounding.
  RunFrames(world, 10);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleLifetime, RandomLifetimesStayInRangeAndAllExpire) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.main.duration = 100;
    p.main.startLifetime = MinMaxFloat(0.2f, 0.8f);
    p.emission.bursts = {ParticleBurst{0, 200, 1, 0.01f}};
  });
  RunFrames(world, 1);
  // Both start outside the 0.2 to 0.8 range on the far side, so the first particle replaces them.
  float shortest = 1, longest = 0;
  for (const Particle& p : ps->Particles()) {
    shortest = std::min(shortest, p.startLifetime);
    longest = std::max(longest, p.startLifetime);
  }
  EXPECT_GE(shortest, 0.2f);
  EXPECT_LE(longest, 0.8f);
  // With 200 even draws it is all but impossible that none falls in the lowest or the highest
  // sixth of the range.
  EXPECT_LT(shortest, 0.3f);  // the range is really used, not one end of it
  EXPECT_GT(longest, 0.7f);
  RunFrames(world, 24);  // 0.4 s old: some died, some live
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), 200);
  // 49 frames after birth is about 0.82 s, just over the longest possible life.
  RunFrames(world, 25);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleLifetime, ColourAndSizeFollowAge) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.main.duration = 100;
    p.main.startLifetime = 0.5f;
    p.main.startSize = 2.f;
    p.main.startColor = MinMaxColor(Vec4{1, 0.5f, 0, 1});
    p.colorOverLifetime = {true, Vec4{1, 1, 1, 1}, Vec4{1, 1, 1, 0}};
    p.sizeOverLifetime = {true, 1.f, 0.f};
    p.emission.bursts = {ParticleBurst{0, 1, 1, 0.01f}};
  });
  RunFrames(world, 1);
  ASSERT_EQ(ps->particleCount(), 1);
  // A newborn particle has age 0 in its first frame, so the size is the start size 2 times the
  // curve's start 1.
  EXPECT_FLOAT_EQ(ps->Particles()[0].size, 2.f);
  EXPECT_FLOAT_EQ(ps->Particles()[0].color.a, 1.f);
  RunFrames(world, 15);  // 0.25 s of 0.5
  // Fetched again after the frames have run, since the update may have changed the live particles.
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.NormalizedAge(), 0.5f, 1e-4f);
  // The curve runs from 1 to 0 and is at 0.5 halfway through life; multiplied by the start size 2
  // this gives 1. Alpha follows the same path from 1.
  EXPECT_NEAR(p.size, 1.f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-6f);  // the start colour is multiplied in
}

TEST(ParticleLifetime, VelocityAndGravityMoveParticles) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.main.duration = 100;
    p.main.startSpeed = 3.f;
    p.main.gravityModifier = 1.f;
    p.shape.enabled = false;  // from the origin along +z
    p.emission.bursts = {ParticleBurst{0, 1, 1, 0.01f}};
  });
  // The birth frame does not move the particle, so 61 frames make 60 steps of motion.
  RunFrames(world, 61);  // one second after birth
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.position.z, 3.f, 1e-3f);
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  // The stepped sum differs from the exact 4.905 by half a step's worth, 9.81 / 120 or about
  // 0.082, which is why the tolerance is 0.1 here and much tighter above.
  EXPECT_NEAR(p.position.y, -9.81f * 0.5f, 0.1f);  // explicit Euler over 60 steps is a little over
}

// One way for a system to end, with the frames in which its report may come. The range absorbs
// float rounding in the particles' age.
struct StopCase {
  std::string name;
  bool looping;
  bool stopByCall;  // false: the one-shot cycle ends by itself
  ParticleStopBehavior behavior;
  int firstFrame;  // the stop fires on a frame in [firstFrame, lastFrame]
  int lastFrame;
};

class StopCallback : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopCallback, FiresOnceWhenTheLastParticleDies) {
  const StopCase& c = GetParam();
  World world;
  auto* ps = MakeSystem(world, [&](ParticleSystem& p) {
    p.main.startLifetime = 0.5f;
    p.main.looping = c.looping;
    // The looping cases get a cycle too long to end within the test, so only the Stop call can end
    // them. The one-shot stops emitting at 0.2 s, while its particles live on to 0.5 s.
    p.main.duration = c.looping ? 100.f : 0.2f;
    p.emission.bursts = {ParticleBurst{0, 5, 1, 0.01f}};
  });
  int fired = 0;
  std::int64_t firedAt = -1;
  // The address of the counter serves as the subscriber's key. The checks inside run at the moment
  // of the report, when the last particle must already be gone.
  ps->OnStopped.Subscribe(&fired, [&](ParticleSystem& s) {
    ++fired;
    firedAt = world.time().frameCount;
    EXPECT_EQ(&s, ps);
    EXPECT_EQ(s.particleCount(), 0);
  });
  RunFrames(world, 10);
  if (c.stopByCall) ps->Stop(c.behavior);
  EXPECT_EQ(fired, 0);  // never from inside Stop()
  // Runs on to frame 200 even after the report, so that a second one would be counted.
  while (world.time().frameCount < 200) {
    world.Tick(fx_test::kFrame);
    if (fired == 0) {
      // Until the report the system still counts as playing, even when emission has ended and only
      // old particles remain.
      EXPECT_TRUE(ps->isPlaying()) << "frame " << world.time().frameCount;
    }
  }
  EXPECT_EQ(fired, 1);
  EXPECT_GE(firedAt, c.firstFrame);
  EXPECT_LE(firedAt, c.lastFrame);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

// Stop is called after frame 10. Clearing leaves nothing to wait for, so the report comes in the
// next tick, frame 11; without clearing it has to wait for the burst's particles to die.
INSTANTIATE_TEST_SUITE_P(
    Fx, StopCallback,
    ::testing::Values(
        // Born on frame 1 with 0.5 s to live: gone on frame 31 (give or take float rounding).
        StopCase{"StopEmittingWaitsForParticles", true, true, ParticleStopBehavior::StopEmitting, 30, 32},
        StopCase{"StopAndClearOnNextFrame", true, true, ParticleStopBehavior::StopEmittingAndClear, 11, 11},
        StopCase{"OneShotEndsByItself", false, false, ParticleStopBehavior::StopEmitting, 30, 32}),
    [](const auto& info) { return info.param.name; });

TEST(ParticleLifetime, StopActionCallbackSendsMessage) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.main.stopAction = ParticleStopAction::Callback;
    p.emission.bursts = {ParticleBurst{0, 2, 1, 0.01f}};
  });
  struct Listener : Component {
    int calls = 0;
    void OnCreate() override {
      // The handler is registered when the component is created, so the listener must be added
      // before the system stops.
      OnMessage("OnParticleSystemStopped", [this](const std::any&) { ++calls; });
    }
  };
  auto* l = ps->gameObject()->AddComponent<Listener>();
  RunFrames(world, 2);
  ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
  // More frames than the report needs, so a message sent again on each later frame would raise the
  // count above 1.
  RunFrames(world, 3);
  EXPECT_EQ(l->calls, 1);
}

TEST(ParticleLifetime, PlayAfterStopRestartsTheCycle) {
  World world;
  auto* ps = OneBurst(world, 3, 10.f);
  RunFrames(world, 5);
  // Without an argument Stop ends emission but leaves the live particles alone, as the checks
  // below show.
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // particles still alive
  ps->Play();
  RunFrames(world, 1);
  EXPECT_TRUE(ps->isEmitting());
  // The 3 old particles have a 10 s life and are kept; restarting the cycle adds 3 new ones.
  EXPECT_EQ(ps->particleCount(), 6);  // the burst at 0 fired again
}

TEST(ParticleLifetime, PauseFreezesAndPlayResumes) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.emission.rateOverTime = 30;
    p.main.startSpeed = 1.f;
  });
  RunFrames(world, 30);
  const int count = ps->particleCount();
  const Vec3 first = ps->Particles()[0].position;
  ps->Pause();
  RunFrames(world, 30);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), count);
  // Compared exactly, since a paused system must not take even a tiny step.
  EXPECT_EQ(ps->Particles()[0].position, first);
  ps->Play();
  RunFrames(world, 30);
  // 60 frames ran unpaused, one second at 30 per second. If the paused half second had counted,
  // there would be 45.
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST(ParticleLifetime, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    World world;
    auto* ps = MakeSystem(world, [&](ParticleSystem& p) {
      p.main.simulationSpace = space;
      p.main.duration = 100;
      p.shape.enabled = false;
      p.emission.bursts = {ParticleBurst{0, 1, 1, 0.01f}};
    });
    RunFrames(world, 1);
    // The particle was born at the emitter's origin with no speed, so this move is the only thing
    // that can change where it is seen. In local space it is carried along to x = 5; in world
    // space it stays at 0.
    ps->transform()->SetPosition(Vec3{5, 0, 0});
    RunFrames(world, 1);
    const Vec3 seen = ps->WorldPosition(ps->Particles()[0]);
    EXPECT_FLOAT_EQ(seen.x, space == SimulationSpace::Local ? 5.f : 0.f) << static_cast<int>(space);
  }
}

}  // namespace
