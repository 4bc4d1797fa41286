// Timer events: delays, unlimited and counted iterations, the phase rule and its tolerance,
// cancelling, pooling, and the two clocks.
#include <gtest/gtest.h>

#include "CoreFixture.h"

using core_test::CoreFixture;
using mc::TimeType;

class TimerEvents : public CoreFixture {};

TEST_F(TimerEvents, OneShotRunsOnTheFirstFrameAtOrAfterItsDelayThenReturnsToThePool) {
  int calls = 0;
  // A delay of 0.25 s is exactly two frames, so the call is due on the second frame and not before
  // it.
  mc::TimerEvent* e = timers->Add(0.25f, [&] { ++calls; }, TimeType::Scaled);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Id(), 1);
  Frames(1);
  EXPECT_EQ(calls, 0);
  Frames(1);  // 0.25 s
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(e->IsActive());
  EXPECT_EQ(timers->PoolList().size(), 1u);
  Frames(10);
  EXPECT_EQ(calls, 1);
  mc::TimerEvent* again = timers->Add(1.f, [] {}, TimeType::Scaled);
  // Only the object is reused. The new id lets a holder of the old pointer notice that it now
  // stands for another timer.
  EXPECT_EQ(again, e) << "the pooled object is handed out again";
  EXPECT_EQ(again->Id(), 2) << "ids are never reused";
}

TEST_F(TimerEvents, MinusOneIterationsRunsForEverAtTheDelay) {
  int calls = 0;
  timers->Add(1.f, [&] { ++calls; }, -1, TimeType::Scaled);
  // Eighty frames are exactly ten seconds, so the tenth call falls on the last frame and a late
  // phase would lose it.
  Frames(80);  // 10 s
  EXPECT_EQ(calls, 10);
}

TEST_F(TimerEvents, NegativeDelayRunsOnTheNextPass) {
  int calls = 0;
  timers->Add(-3.f, [&] { ++calls; }, TimeType::Unscaled);
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerEvents, CountedIterationsEndWithTheCompletionInTheSameFrame) {
  std::vector<std::string> log;
  timers->Add(0.5f, [&] { log.push_back("f@" + std::to_string(world.time().frameCount)); },
              [&] { log.push_back("done@" + std::to_string(world.time().frameCount)); }, 3, 0.5f, TimeType::Scaled);
  Frames(20);
  // Half a second is four frames, so the calls fall on frames 4, 8 and 12, and the completion
  // follows the third call without waiting for another frame.
  EXPECT_EQ(log, (std::vector<std::string>{"f@4", "f@8", "f@12", "done@12"}));
}

TEST_F(TimerEvents, LatenessUnderTwoSecondsKeepsThePhaseAndMoreRestartsIt) {
  world.time().maximumDeltaTime = 10.f;  // let one frame come late on purpose
  struct Case {
    double late;
    float nextDue;
  };
  // The first call is due 1 s after the start. Half a second late, the next is still due at 1 + 1
  // = 2. Three seconds late, the clock stands at 4 and the delay counts from there, giving 5.
  for (const Case c : {Case{0.5, 2.0f}, Case{3.0, 5.0f}}) {
    mc::TimerEvent* e = timers->Add(1.f, [] {}, 2, 1.f, TimeType::Unscaled);
    const float start = clock->UnScaleTotalTime();
    world.Tick(1.0 + c.late);
    EXPECT_FLOAT_EQ(e->DueTime() - start, c.nextDue) << "late by " << c.late;
    // Cancelled and given one frame to be recycled, so the timer of one case is gone before the
    // next case begins.
    timers->Cancel(e);
    Frames(1);
  }
}

TEST_F(TimerEvents, CancelStopsAtOnceAndTwiceOnlyWarns) {
  int calls = 0, cancels = 0;
  // Due on the very next frame, so a cancel that waited for the next pass could still let it run.
  mc::TimerEvent* e = timers->Add(0.125f, [&] { ++calls; }, TimeType::Scaled);
  e->OnCancleEvent.Subscribe(this, [&] { ++cancels; });
  timers->Cancel(e);
  timers->Cancel(e);
  timers->Cancel(nullptr);
  Frames(4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(cancels, 1);
  // Only the second Cancel warns with this text; the null pointer adds no such line.
  EXPECT_EQ(logs.Count("Timer was already removed!"), 1);
  EXPECT_TRUE(timers->ActiveList().empty()) << "recycled on the next pass";
}

TEST_F(TimerEvents, AddingWithoutCallbackWarnsAndReturnsNull) {
  EXPECT_EQ(timers->Add(1.f, mc::TimerEventMgr::Func{}, TimeType::Scaled), nullptr);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Failed to add timer, callback is null!"));
}

TEST_F(TimerEvents, DurationLeftCountsTheRemainingIterations) {
  mc::TimerEvent* e = timers->Add(2.f, [] {}, 3, 2.f, TimeType::Scaled);
  Frames(8);  // 1 s before the first call
  // One second is left until the first call, and two more iterations of 2 s follow: 1 + 2 * 2 = 5.
  EXPECT_FLOAT_EQ(e->DurationLeft(), 5.f);
  EXPECT_FLOAT_EQ(e->TimeUntilNextIteration(), 1.f);
}

TEST_F(TimerEvents, PauseStopsBothClocksAndSlowMotionOnlyTheScaledOne) {
  int scaled = 0, unscaled = 0;
  timers->Add(1.f, [&] { ++scaled; }, -1, TimeType::Scaled);
  timers->Add(1.f, [&] { ++unscaled; }, -1, TimeType::Unscaled);
  clock->SetTimeScale(0.f);
  // Five seconds of frames pass under the pause without moving either clock, so neither timer
  // catches up later.
  Frames(40);
  EXPECT_EQ(scaled + unscaled, 0);
  clock->SetTimeScale(1.f);
  clock->SetLogicTimeScale(0.5f);
  Frames(32);  // 4 s
  EXPECT_EQ(unscaled, 4);
  // Four seconds at half speed are two scaled seconds, hence two calls against four.
  EXPECT_EQ(scaled, 2);
}

TEST_F(TimerEvents, ArgumentCallbackReceivesItsArgument) {
  std::string got;
  // The argument is wrapped as a std::string because any_cast needs the exact stored type; a bare
  // literal would be held as a const char* and the cast would throw.
  timers->Add(0.f, [&](const std::any& a) { got = std::any_cast<std::string>(a); }, std::string("box"), TimeType::Scaled);
  Frames(1);
  EXPECT_EQ(got, "box");
}
