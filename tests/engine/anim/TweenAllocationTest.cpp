// Tweens restarted every frame, as the bike's lean is, must not reach the heap once warmed up;
// recycled tweens still behave (complete once, stale handles stay inert); and the inline callable
// the tween callbacks use keeps, moves and releases its capture correctly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/InlineFunction.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/World.h"
#include "tests/support/alloc/AllocationCounter.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RecycledTweens : public ::testing::Test {
 protected:
  RecycledTweens() { bike = world.CreateObject("Moto"); }
  Transform* tr() { return bike->transform(); }

  // One frame of riding: in a corner the lean is restarted every frame (the previous one killed),
  // on the straight it runs to its end and a new one starts after it. A colour fade runs beside it.
  void Ride(int frame) {
    const bool corner = frame % 120 < 60;
    if (corner || !lean.IsActive()) {
      lean.Kill();
      Ref<SceneObject> self(bike);
      lean = Tweens::LocalRotate(tr(), Vec3(0.f, corner ? 160.f : 200.f, 0.f), 0.5f).OnComplete([self, this] {
        if (self) ++completions;
      });
    }
    if (!fade.IsActive()) {
      const Vec4 from(1.f, 1.f, 1.f, 0.f);
      fade = Tweens::Value(0.f, 1.f, 0.25f, [this, from](float t) { colour = from * t; })
                 .SetEase(Ease::Linear)
                 .SetLink(bike);
    }
    world.Tick(kFrame);
  }

  World world;
  SceneObject* bike = nullptr;
  TweenHandle lean, fade;
  int completions = 0;
  Vec4 colour{0.f};
};

TEST_F(RecycledTweens, RestartingTheLeanEveryFrameAllocatesNothingAfterWarmUp) {
  if (!testing_support::AllocationCounter::Available())
    GTEST_SKIP() << "allocations are not counted under sanitizers";
  int frame = 0;
  for (; frame < 240; ++frame) Ride(frame);
  const int completionsBefore = completions;
  std::size_t allocations = 0;
  {
    testing_support::AllocationCounter counter;
    for (; frame < 540; ++frame) Ride(frame);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  // The counted frames did both: restarts in the corners and leans that ran to their end.
  EXPECT_GT(completions, completionsBefore);
  EXPECT_LE(TweenManager::Of(world).ActiveCount(), 2);
}

TEST_F(RecycledTweens, EachRecycledTweenCompletesOnceAndItsHandleGoesInactive) {
  for (int round = 0; round < 5; ++round) {
    int calls = 0;
    auto h = Tweens::LocalMoveX(tr(), static_cast<float>(round), 0.1f).OnComplete([&calls] { ++calls; });
    for (int i = 0; i < 6; ++i) world.Tick(kFrame);
    EXPECT_EQ(calls, 1) << "round " << round;
    EXPECT_FALSE(h.IsActive()) << "round " << round;
    EXPECT_FLOAT_EQ(tr()->localPosition().x, static_cast<float>(round));
    for (int i = 0; i < 6; ++i) world.Tick(kFrame);
    EXPECT_EQ(calls, 1) << "round " << round;
  }
}

TEST_F(RecycledTweens, AStaleHandleNeverReachesTheTweenMadeAfterIt) {
  int firstCalls = 0, secondCalls = 0;
  auto stale = Tweens::LocalMoveX(tr(), 1.f, 0.1f).OnComplete([&] { ++firstCalls; });
  for (int i = 0; i < 6; ++i) world.Tick(kFrame);
  ASSERT_FALSE(stale.IsActive());
  // Churn so a pool that recycled on the last strong reference would hand out that memory again.
  for (int i = 0; i < 4; ++i) Tweens::LocalMoveY(tr(), 0.f, 0.f);
  world.Tick(kFrame);
  auto fresh = Tweens::LocalMoveZ(tr(), 2.f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++secondCalls; });
  stale.OnComplete([&] { firstCalls += 100; }).SetLoops(-1).Pause();
  stale.Kill(true);
  EXPECT_FALSE(stale.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  for (int i = 0; i < 12; ++i) world.Tick(kFrame);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_FLOAT_EQ(tr()->localPosition().z, 2.f);
}

// What a capture holds: a shared count shows it is released exactly once.
struct Held {
  std::shared_ptr<int> token;
  char padding[1];
};
struct HeldBig {
  std::shared_ptr<int> token;
  char padding[200];
};

template <class Capture>
void CheckCapture(bool onHeap) {
  auto token = std::make_shared<int>(7);
  {
    InlineFunction<int(int)> f = [c = Capture{token, {}}](int x) { return *c.token + x; };
    EXPECT_EQ(f.OnHeap(), onHeap);
    EXPECT_EQ(token.use_count(), 2);
    InlineFunction<int(int)> g = std::move(f);
    EXPECT_FALSE(f);
    EXPECT_EQ(g(1), 8);
    EXPECT_EQ(token.use_count(), 2);
    f = std::move(g);
    EXPECT_EQ(f(2), 9);
    g = [](int x) { return x; };  // replacing releases nothing of f
    EXPECT_EQ(token.use_count(), 2);
    f = nullptr;
    EXPECT_EQ(token.use_count(), 1);
    f = [c = Capture{token, {}}](int x) { return *c.token * x; };
    EXPECT_EQ(f(3), 21);
  }
  EXPECT_EQ(token.use_count(), 1);
}

TEST(InlineFunction, SmallCaptureStaysInlineBigOneGoesToTheHeapBothReleasedOnce) {
  CheckCapture<Held>(false);
  CheckCapture<HeldBig>(true);
}

TEST(InlineFunction, RefAndTwoPointersFitInline) {
  World world;
  Ref<SceneObject> self(world.CreateObject("Rider"));
  int a = 0, b = 0;
  TweenCallback f = [self, pa = &a, pb = &b] {
    if (self) ++*pa, ++*pb;
  };
  EXPECT_FALSE(f.OnHeap());
  f();
  EXPECT_EQ(a + b, 2);
}

TEST(InlineFunction, TakesStdFunctionAndKeepsItsEmptiness) {
  int seen = 0;
  std::function<void(float)> set = [&](float v) { seen = static_cast<int>(v); };
  FloatSetter f = set;
  ASSERT_TRUE(f);
  f(4.f);
  EXPECT_EQ(seen, 4);
  FloatSetter empty = std::function<void(float)>{};
  EXPECT_FALSE(empty);
  void (*none)() = nullptr;
  EXPECT_FALSE(TweenCallback(none));
  EXPECT_THROW(empty(1.f), std::bad_function_call);
}

}  // namespace
