// Engine time: physics steps per frame under time scales, the clamped frame delta, and the
// fixed step seen inside a step.
#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace eng;

namespace {
// Runs a world in real frame times while a component counts physics steps and records the delta
// seen inside each one. The step length follows the time scale, so a real second gives 50 steps at
// 0.5, 1 and 2 alike (at 2, 2 s in steps of 0.04 s), and none at 0.
struct StepCounter : Component {
  int steps = 0;
  float stepDelta = -1;
  void OnPhysicsStep() override {
    ++steps;
    stepDelta = Time::deltaTime();
  }
};
}  // namespace

class PhysicsStepsPerScale : public ::testing::TestWithParam<std::pair<float, int>> {};

TEST_P(PhysicsStepsPerScale, OneRealSecondOfFrames) {
  const auto [scale, expected] = GetParam();
  World world;
  auto* c = world.CreateObject("C")->AddComponent<StepCounter>();
  world.SetTimeScale(scale);
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60.0);
  EXPECT_EQ(c->steps, expected);
  // At scale 0 no step runs and stepDelta keeps its initial -1, so there is nothing to compare.
  if (expected > 0) {
    EXPECT_FLOAT_EQ(c->stepDelta, 0.02f * scale);
  }
  EXPECT_NEAR(world.time().time, scale * 1.0, 1e-6);
  EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, PhysicsStepsPerScale,
                         ::testing::Values(std::pair{0.f, 0}, std::pair{0.5f, 50}, std::pair{1.f, 50},
                                           std::pair{2.f, 50}));

TEST(EngineTime, LongFrameIsClampedAndStepsCatchUp) {
  World world;
  auto* c = world.CreateObject("C")->AddComponent<StepCounter>();
  world.Tick(2.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3.f);
  // Only the frame delta is clamped; the real-time clock takes the full 2 s.
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.f);
  EXPECT_EQ(c->steps, 16);  // 0.333 s of steps of 0.02 s
  EXPECT_EQ(Time::frameCount(), 1);
}
