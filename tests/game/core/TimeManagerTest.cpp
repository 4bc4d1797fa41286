// The game clock: totals under the pause and slow-motion scales, the slow-motion fades, the
// timestamp of the local wall clock.
#include <gtest/gtest.h>

#include "CoreFixture.h"

using core_test::CoreFixture;

class GameClock : public CoreFixture {};

TEST_F(GameClock, PauseFreezesTotalsAndSlowMotionHalvesTheScaledOne) {
  Frames(8);
  EXPECT_FLOAT_EQ(clock->UnScaleTotalTime(), 1.f);
  // A time scale of 0 stops even the unscaled total, while the logic scale further down slows only
  // the scaled one.
  clock->SetTimeScale(0.f);
  Frames(8);
  EXPECT_FLOAT_EQ(clock->UnScaleTotalTime(), 1.f);
  EXPECT_FLOAT_EQ(clock->deltaTime, 0.f);
  clock->SetTimeScale(1.f);
  clock->SetLogicTimeScale(0.5f);
  Frames(8);
  EXPECT_FLOAT_EQ(clock->UnScaleTotalTime(), 2.f);
  // One second before the pause plus one second at half speed gives 1.5.
  EXPECT_FLOAT_EQ(clock->ScaleTotalTime(), 1.5f);
}

TEST_F(GameClock, WholeSecondTotalsRoundUp) {
  Frames(16);
  // An exact 2.0 stays 2, and the extra hundredth of a second then takes both totals up to 3.
  EXPECT_EQ(clock->UnScaleTotalTimeInt(), 2);
  world.Tick(0.01);
  EXPECT_EQ(clock->UnScaleTotalTimeInt(), 3);
  EXPECT_EQ(clock->ScaleTotalTimeInt(), 3);
}

TEST_F(GameClock, SlowMotionFadesHoldsAndReturnsToExactlyOne) {
  Frames(1);  // the effect exists from the first frame
  // Slows to 0.2 with fades of 0.5 s, which is four frames, around a hold of 1 s, which is eight.
  // The 24 frames sampled below cover the whole course and some time after it.
  clock->SlowTime(0.2f, 0.5f, 1.f, true, true, false);
  std::vector<float> scales;
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    scales.push_back(clock->LogicTimeScale());
  }
  // The effect reads the total before the frame's step: one frame of lag.
  EXPECT_FLOAT_EQ(scales[0], 1.f);
  // One frame is 0.125 / 0.5, a quarter of the fade from 1 down to 0.2, so the scale is 0.8; after
  // three quarters it is 0.4.
  EXPECT_FLOAT_EQ(scales[1], 1.f - 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(scales[3], 1.f - 0.8f * 0.75f);
  EXPECT_FLOAT_EQ(scales[6], 0.2f) << "holding";
  EXPECT_FLOAT_EQ(scales[12], 0.2f);
  EXPECT_FALSE(clock->Effect()->IsEnabled());
  EXPECT_FLOAT_EQ(scales.back(), 1.f);
  // The search begins after the last held sample, so the fade in cannot satisfy it.
  EXPECT_TRUE(std::any_of(scales.begin() + 13, scales.end(), [](float s) { return s > 0.2f && s < 1.f; }))
      << "fades back out";
}

TEST_F(GameClock, ShortLerpSkipsBothFades) {
  Frames(1);
  // A fade of 0.05 s is shorter than a frame, so the scale drops to 0.3 on the next frame and
  // returns straight to 1 after the half second.
  clock->SlowTime(0.3f, 0.05f, 0.5f, true, true, false);
  Frames(1);
  EXPECT_FLOAT_EQ(clock->LogicTimeScale(), 0.3f);
  Frames(5);
  EXPECT_FLOAT_EQ(clock->LogicTimeScale(), 1.f);
  EXPECT_FALSE(clock->Effect()->IsEnabled());
}

TEST_F(GameClock, ExclusiveSlowMotionIgnoresASecondRequest) {
  Frames(1);
  // The last argument makes this effect exclusive: the request for 0.1 is dropped while it runs.
  // StopSlowTime restores 1 at once and ends the exclusivity, so the same request succeeds
  // afterwards.
  clock->SlowTime(0.5f, 0.f, 10.f, false, false, true);
  Frames(1);
  clock->SlowTime(0.1f, 0.f, 10.f, false, false, false);
  Frames(1);
  EXPECT_FLOAT_EQ(clock->LogicTimeScale(), 0.5f);
  clock->StopSlowTime();
  EXPECT_FLOAT_EQ(clock->LogicTimeScale(), 1.f);
  clock->SlowTime(0.1f, 0.f, 10.f, false, false, false);
  Frames(1);
  EXPECT_FLOAT_EQ(clock->LogicTimeScale(), 0.1f);
}

TEST(GameClockTimestamp, IsLocalSecondsSince1970RoundedHalfToEven) {
  using namespace std::chrono;
  struct Case {
    milliseconds local;
    std::int64_t want;
  };
  // Halves go to the even second: 60.5 becomes 60 while 61.5 becomes 62. Rounding halves up would
  // give 61 for the first.
  for (const Case c : {Case{milliseconds(60600), 61}, Case{milliseconds(60500), 60}, Case{milliseconds(61500), 62}}) {
    mc::TimeManager::SetLocalClock([c] { return system_clock::time_point(c.local); });
    EXPECT_EQ(mc::TimeManager::Timestamp(), c.want);
  }
  mc::TimeManager::SetLocalClock(nullptr);
}
