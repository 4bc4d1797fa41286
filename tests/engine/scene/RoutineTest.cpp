// Routines: every kind of wait, waiting on another routine, and stopping with the owner.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/alloc/AllocationCounter.h"

using namespace eng;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Entries carry the frame number at which a routine resumed, so the tests can check when a wait
// ended as well as the order.
struct Runner : Component {
  std::vector<std::string> log;
  bool flag = false;
  RoutineHandle child;
  Routine Seconds(float s) {
    co_await WaitSeconds(s);
    log.push_back("seconds@" + std::to_string(Time::frameCount()));
  }
  Routine RealSeconds(float s) {
    co_await WaitRealSeconds(s);
    log.push_back("real@" + std::to_string(Time::frameCount()));
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("until@" + std::to_string(Time::frameCount()));
  }
  Routine While() {
    // The condition is negated so that setting flag ends this wait and the one in Until together.
    co_await WaitWhile([this] { return !flag; });
    log.push_back("while@" + std::to_string(Time::frameCount()));
  }
  Routine Loop() {
    for (;;) {
      // Logged before the wait, so starting adds one entry at once and each later frame adds
      // another.
      log.push_back("tick");
      co_await WaitFrame{};
    }
  }
  Routine Parent() {
    log.push_back("parent-start");
    child = StartRoutine(Seconds(0.1f));
    co_await child;
    log.push_back("parent-end@" + std::to_string(Time::frameCount()));
  }
  Routine Throws() {
    // Waiting first makes the exception leave during a Tick rather than out of the StartRoutine
    // call.
    co_await WaitFrame{};
    throw std::runtime_error("boom");
  }
};

struct Fixture : ::testing::Test {
  World world;
  // Relies on world being declared above it, since members initialise in that order.
  Runner* r = world.CreateObject("R")->AddComponent<Runner>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
};
}  // namespace

TEST_F(Fixture, SecondsFollowScaledTimeAndRealSecondsDoNot) {
  world.SetTimeScale(0.5f);
  r->StartRoutine(r->Seconds(0.5f));      // 1 s of real time at half speed
  r->StartRoutine(r->RealSeconds(0.5f));  // 30 frames
  Frames(61);
  // At half speed a frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames, while the
  // real-time wait takes 30.
  EXPECT_EQ(r->log, (std::vector<std::string>{"real@30", "seconds@60"}));
}

TEST_F(Fixture, SecondsStandStillWhileTimeIsStopped) {
  world.SetTimeScale(0.f);
  r->StartRoutine(r->Seconds(0.1f));
  Frames(100);
  EXPECT_TRUE(r->log.empty());
  world.SetTimeScale(1.f);
  // The 100 stopped frames added nothing to the wait, so the full 0.1 s remains: 6 frames of 1/60
  // s.
  Frames(6);
  EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(Fixture, UntilAndWhileCheckOncePerFrame) {
  r->StartRoutine(r->Until());
  r->StartRoutine(r->While());
  Frames(3);
  r->flag = true;
  Frames(1);
  // The flag changes between frames 3 and 4 and is noticed at the next check, in frame 4.
  EXPECT_EQ(r->log, (std::vector<std::string>{"until@4", "while@4"}));
}

TEST_F(Fixture, StartRunsToTheFirstWaitAndFrameWaitsResumeOncePerFrame) {
  r->StartRoutine(r->Loop());
  EXPECT_EQ(r->log.size(), 1u) << "starting runs the body at once";
  Frames(3);
  EXPECT_EQ(r->log.size(), 4u);
}

TEST_F(Fixture, AwaitingAnotherRoutineResumesWhenItEnds) {
  r->StartRoutine(r->Parent());
  Frames(10);
  ASSERT_EQ(r->log.size(), 3u);
  EXPECT_EQ(r->log[0], "parent-start");
  EXPECT_EQ(r->log[1], "seconds@6");
  // The parent resumes in the same frame in which the child ends, not one later.
  EXPECT_EQ(r->log[2], "parent-end@6");
}

TEST_F(Fixture, StoppedByDeactivationDestructionOrStop) {
  RoutineHandle h = r->StartRoutine(r->Loop());
  Frames(2);
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  Frames(2);
  // One entry from starting plus two from the frames; the two frames spent inactive added none.
  EXPECT_EQ(r->log.size(), 3u);
  r->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(r->log.size(), 3u) << "reactivation does not restart routines";

  RoutineHandle h2 = r->StartRoutine(r->Loop());
  r->StopRoutine(h2);
  r->StopRoutine(h2);  // twice is harmless
  EXPECT_FALSE(h2.IsRunning());

  RoutineHandle h3 = r->StartRoutine(r->Loop());
  // Destroying the owner ends the routine without a StopRoutine call, and the count of 0 shows
  // that the stopped ones left the world's list too.
  world.Destroy(r->gameObject());
  Frames(1);
  EXPECT_FALSE(h3.IsRunning());
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Fixture, StartingOnAnInactiveObjectIsRefused) {
  testing_support::LogCapture logs;
  r->gameObject()->SetActive(false);
  RoutineHandle h = r->StartRoutine(r->Loop());
  EXPECT_FALSE(h.IsRunning());
  // Refusal comes before the body runs, or Loop would have logged its first entry.
  EXPECT_TRUE(r->log.empty());
  EXPECT_EQ(logs.Lines().size(), 1u);
}

TEST_F(Fixture, AnExceptionEndsOnlyThatRoutine) {
  testing_support::LogCapture logs;
  RoutineHandle bad = r->StartRoutine(r->Throws());
  // Started after the failing routine and on the same component, so it would reveal an exception
  // that stopped its neighbours.
  RoutineHandle good = r->StartRoutine(r->Loop());
  Frames(2);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Routine stopped by an exception: boom"));
}

namespace {
struct Blip : Component {
  int ended = 0;
  Routine Once() {
    co_await WaitFrame{};
    ++ended;
  }
};
}  // namespace

TEST(RoutineMemory, RoutinesStartedAndEndedEveryFrameAllocateNothingOnceWarm) {
  World world;
  auto* b = world.CreateObject("B")->AddComponent<Blip>();
  // Ten warm-up rounds let whatever storage routines need be set up before counting begins.
  for (int i = 0; i < 10; ++i) {
    b->StartRoutine(b->Once());
    world.Tick(kFrame);
  }
  testing_support::AllocationCounter allocations;
  for (int i = 0; i < 100; ++i) {
    b->StartRoutine(b->Once());
    world.Tick(kFrame);
  }
  if (testing_support::AllocationCounter::Available()) {
    EXPECT_EQ(allocations.Count(), 0u);
  }
  // 110 routines were started in total, 10 + 100; the bound allows for one not yet finished and
  // proves that the measured loop did real work.
  EXPECT_GE(b->ended, 109);
}
