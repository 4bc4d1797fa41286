// Tweens on engine time: the frame a tween completes on, easing endpoints, loops and yoyo,
// delays, killing with and without completing, and death with the target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// Steps a World by a fixed 1/60 s, so a duration is a whole number of ticks: 0.5 s is 30. The
// fixture's tests start tweens with the Tweens functions, advance the world, then read the
// transform, the captured values and the returned handle, often after the tween has ended. The
// expected values are worked out by hand from the linear curve, which is why most tests set
// Ease::Linear. The easing, empty-handle and no-world tests at the end tick no world.
constexpr double kFrame = 1.0 / 60.0;

// Each test gets a new fixture and so a new world. Expected frame numbers such as 30 need the
// frame count to start again with it.
class Tweening : public ::testing::Test {
 protected:
  Tweening() { obj = world.CreateObject("Plank"); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  World world;
  SceneObject* obj = nullptr;
  Transform* tr() { return obj->transform(); }
};

// Tick 29 stands at 29/30 of the duration and must still be short of the target; tick 30 ends it.
// No ease is set, so this also needs the default curve not to arrive early.
TEST_F(Tweening, CompletesOnTheFrameItsDurationEnds) {
  int completedOnFrame = -1;
  auto h = Tweens::LocalMoveY(tr(), -0.52f, 0.5f).OnComplete([&] {
    completedOnFrame = static_cast<int>(Time::frameCount());
  });
  Frames(29);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_GT(tr()->localPosition().y, -0.52f);
  Frames(1);
  EXPECT_EQ(completedOnFrame, 30);
  EXPECT_FLOAT_EQ(tr()->localPosition().y, -0.52f);
  EXPECT_FALSE(h.IsActive());
  // A second completion would overwrite the stored 30 with a later frame number.
  Frames(10);
  EXPECT_EQ(completedOnFrame, 30);  // once
}

TEST_F(Tweening, SingleAxisLeavesTheOthers) {
  tr()->SetPosition({3, 1, 7});
  // Half of six frames gives 1 + (0.2 - 1) * 0.5 = 0.6. The start is read from the transform, and
  // x and z must come through unchanged.
  Tweens::MoveY(tr(), 0.2f, 0.1f).SetEase(Ease::Linear);
  Frames(3);
  EXPECT_NEAR(tr()->position().y, 0.6f, 1e-4f);
  Frames(3);
  const Vec3 p = tr()->position();
  EXPECT_NEAR(p.x, 3.f, 1e-5f);
  EXPECT_NEAR(p.y, 0.2f, 1e-5f);
  EXPECT_NEAR(p.z, 7.f, 1e-5f);
}

TEST_F(Tweening, ValueTweenFeedsEachFrameAndEndsExactly) {
  std::vector<float> seen;
  Tweens::Value(0.f, 10.f, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Frames(10);
  // 0.1 s is six ticks with one call each, so nothing is fed on creation or in the four ticks
  // after the end. The third call is at 3/6 of the way, which is 5.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NEAR(seen[2], 5.f, 1e-3f);
  EXPECT_FLOAT_EQ(seen.back(), 10.f);
}

TEST_F(Tweening, ColourAndVectorValues) {
  Vec4 colour{0.f};
  Vec3 v{0.f};
  Tweens::Value(Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 0), 1.f, [&](const Vec4& c) {
    colour = c;
  }).SetEase(Ease::Linear);
  Tweens::Value(Vec3(0), Vec3(2, 4, 6), 1.f, [&](const Vec3& x) { v = x; }).SetEase(Ease::Linear);
  // Thirty of sixty frames is halfway: red falls from 1 to 0.5, blue rises from 0 to 0.5 and z
  // reaches 3 of 6.
  Frames(30);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.b, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 3.f, 1e-4f);
}

// From 350 to 10 degrees the short way is 20 degrees through 0, so the midpoint is 0; the long way
// would be at 180. Comparing by angle between quaternions avoids telling 360 from 0.
TEST_F(Tweening, RotationTurnsTheShortWay) {
  tr()->SetLocalEulerAngles({0, 350, 0});
  Tweens::LocalRotate(tr(), Vec3(0, 10, 0), 1.f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(Quaternion::Angle(tr()->localRotation(), Quaternion::Euler(0, 0, 0)), 0.f, 0.05f);
  Frames(30);
  EXPECT_NEAR(Quaternion::Angle(tr()->localRotation(), Quaternion::Euler(0, 10, 0)), 0.f, 0.05f);
}

// One row of the loop table: value and active are what is expected after frame ticks, with a pass
// lasting 30 ticks.
struct LoopCase {
  const char* what;
  int loops;
  LoopType type;
  int frame;
  float value;
  bool active;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from Tweening.
class TweenLoops : public Tweening, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtFrame) {
  const LoopCase c = GetParam();
  // Outside the tween's range of 0 to 1, so a setter that never runs can't pass for the case that
  // expects 0.
  float v = -1;
  int completions = 0;
  auto h = Tweens::Value(0.f, 1.f, 0.5f, [&](float x) { v = x; })
               .SetEase(Ease::Linear)
               .SetLoops(c.loops, c.type)
               .OnComplete([&] { ++completions; });
  Frames(c.frame);
  EXPECT_NEAR(v, c.value, 1e-4f) << c.what;
  EXPECT_EQ(h.IsActive(), c.active) << c.what;
  // Completion belongs to the whole tween, not to a pass: at frame 45 one pass is over and the
  // count must still be 0.
  EXPECT_EQ(completions, c.active ? 0 : 1) << c.what;
}

// At frame 45 a restart is 15 frames up from 0 and a yoyo 15 frames down from 1, both 0.5. An even
// number of yoyo passes ends at 0, an odd number at 1. In the endless case 6000 frames are 200
// passes, back at the start, and 15 more give 0.5, which also bounds the timing error built up
// over a long run.
INSTANTIATE_TEST_SUITE_P(
    Passes, TweenLoops,
    ::testing::Values(LoopCase{"restart, second pass", 3, LoopType::Restart, 45, 0.5f, true},
                      LoopCase{"restart, done after three", 3, LoopType::Restart, 90, 1.f, false},
                      LoopCase{"yoyo, coming back", 2, LoopType::Yoyo, 45, 0.5f, true},
                      LoopCase{"yoyo, two passes end at the start", 2, LoopType::Yoyo, 60, 0.f, false},
                      LoopCase{"yoyo, three passes end at the end", 3, LoopType::Yoyo, 90, 1.f, false},
                      LoopCase{"forever", -1, LoopType::Yoyo, 6000 + 15, 0.5f, true}));

TEST_F(Tweening, KillWithoutCompleteStopsWhereItIs) {
  int completions = 0;
  auto h = Tweens::LocalMoveX(tr(), 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(30);
  h.Kill();
  // Read after the kill, so a jump made by Kill itself would show in the check against 5.
  const float x = tr()->localPosition().x;
  Frames(60);
  EXPECT_FLOAT_EQ(tr()->localPosition().x, x);
  EXPECT_NEAR(x, 5.f, 1e-3f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(Tweening, KillWithCompleteJumpsToTheEndOnce) {
  int completions = 0;
  auto h = Tweens::LocalMoveX(tr(), 10.f, 1.f).OnComplete([&] { ++completions; });
  Frames(10);
  h.Kill(true);
  // Checked with no tick in between: Kill(true) writes the end value and runs the callback before
  // it returns. The second call finds an ended tween and must not complete it again.
  EXPECT_FLOAT_EQ(tr()->localPosition().x, 10.f);
  EXPECT_EQ(completions, 1);
  h.Kill(true);
  Frames(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, KillByTargetEndsOnlyItsTweens) {
  auto* other = world.CreateObject("Other");
  auto mine = Tweens::LocalMoveX(tr(), 1.f, 1.f);
  auto theirs = Tweens::LocalMoveX(other->transform(), 1.f, 1.f);
  // The tweens were started on the transform but are killed through the object that has it; the
  // result is the number ended.
  EXPECT_EQ(Tweens::Kill(obj), 1);
  EXPECT_FALSE(mine.IsActive());
  EXPECT_TRUE(theirs.IsActive());
}

// Move is tied to the object through its transform, while a value tween has no target and needs
// SetLink for it.
TEST_F(Tweening, DiesSilentlyWithItsTarget) {
  int completions = 0, updates = 0;
  auto h = Tweens::Move(tr(), {5, 0, 0}, 1.f).OnComplete([&] { ++completions; });
  float sink = 0;
  auto linked =
      Tweens::Value(0.f, 1.f, 1.f, [&](float v) { sink = v; }).SetLink(obj).OnUpdate([&] { ++updates; });
  Frames(10);
  const int updatesBefore = updates;
  Destroy(obj);
  Frames(1);  // destroyed at the end of this frame
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(linked.IsActive());
  Frames(60);
  EXPECT_EQ(completions, 0);
  // Destroy takes effect at the end of the tick, so the linked tween still gets one update in it
  // and none later.
  EXPECT_EQ(updates, updatesBefore + 1);
  EXPECT_EQ(TweenManager::Of(world).ActiveCount(), 0);
}

TEST_F(Tweening, DelayedTweenTakesItsStartWhenItStarts) {
  auto h = Tweens::LocalMoveX(tr(), 10.f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
  Frames(5);
  tr()->SetLocalPosition({6, 0, 0});  // moved by something else during the delay
  Frames(10);
  // The delay of 15 frames has just run out and the tween has not moved anything yet.
  EXPECT_FLOAT_EQ(tr()->localPosition().x, 6.f);
  EXPECT_TRUE(h.IsActive());
  Frames(15);  // 0.25 s into the tween
  // Halfway from 6 to 10 is 8. A start taken when the tween was created, at 0, would give 5 here.
  EXPECT_NEAR(tr()->localPosition().x, 8.f, 1e-3f);
  Frames(15);
  EXPECT_FLOAT_EQ(tr()->localPosition().x, 10.f);
}

TEST_F(Tweening, TimeScaleStopsScaledTweensOnly) {
  float scaled = 0, real = 0;
  Tweens::Value(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tweens::Value(0.f, 1.f, 1.f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // Set before the first tick, so the scaled tween never sees any time pass.
  world.SetTimeScale(0.f);
  Frames(30);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
}

// The callback starts a tween while another is finishing. The end value has to be written before
// the callback runs, since the new tween takes its start from the transform.
TEST_F(Tweening, CompletionCanChainTheNextTween) {
  // The plank: down in 0.6 s, then back up in 1 s.
  Tweens::LocalMoveY(tr(), -0.52f, 0.6f).SetEase(Ease::Linear).OnComplete([this] {
    Tweens::LocalMoveY(tr(), 0.f, 1.f).SetEase(Ease::Linear);
  });
  Frames(36);
  EXPECT_FLOAT_EQ(tr()->localPosition().y, -0.52f);
  Frames(30);
  // Thirty of sixty frames back up from -0.52. Had the chained tween also advanced in the tick
  // that created it, it would be about 0.009 further and miss the tolerance.
  EXPECT_NEAR(tr()->localPosition().y, -0.26f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(tr()->localPosition().y, 0.f, 1e-5f);
  EXPECT_EQ(TweenManager::Of(world).ActiveCount(), 0);
}

TEST_F(Tweening, PauseHoldsAndPlayResumes) {
  auto h = Tweens::LocalMoveX(tr(), 1.f, 1.f).SetEase(Ease::Linear);
  Frames(30);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  Frames(30);
  // Only the 30 frames before the pause count; the 30 after Play then complete the 60.
  EXPECT_NEAR(tr()->localPosition().x, 0.5f, 1e-4f);
  h.Play();
  Frames(30);
  EXPECT_FLOAT_EQ(tr()->localPosition().x, 1.f);
}

// A default handle refers to no tween, yet the setters must still return something to chain on.
TEST(TweenHandleEmpty, EveryCallIsHarmless) {
  TweenHandle h;
  h.SetEase(Ease::OutBack).SetDelay(1).SetLoops(3).OnComplete([] {}).Kill(true);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
}

// A plain TEST with no fixture, so no world is alive for Tweens to find. The capture has to exist
// before the call to see the error.
TEST(TweensWithoutWorld, LogAndReturnAnEmptyHandle) {
  testing_support::LogCapture log;
  EXPECT_FALSE(Tweens::Value(0.f, 1.f, 1.f, [](float) {}).IsActive());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Tweens: no world is running"));
}

class EaseEndpoints : public ::testing::TestWithParam<int> {};

// Beyond the ends, Evaluate clamps its input: -0.5 gives the value at 0 and 2 the value at 1, even
// for curves that overshoot in between.
TEST_P(EaseEndpoints, StartAtZeroEndAtOne) {
  const auto e = static_cast<Ease>(GetParam());
  EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0.f), 0.f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.f), 1.f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), 0.f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(e, 2.f), 1.f);
}

// Range leaves out its upper bound, hence the + 1. The enum must stay contiguous from Linear to
// InOutBounce; a curve placed outside that span is not covered.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseEndpoints,
                         ::testing::Range(static_cast<int>(Ease::Linear),
                                          static_cast<int>(Ease::InOutBounce) + 1));

struct EaseMid {
  Ease e;
  float t, value, tolerance;
};
class EaseShapes : public ::testing::TestWithParam<EaseMid> {};

TEST_P(EaseShapes, Midpoints) {
  const EaseMid c = GetParam();
  EXPECT_NEAR(Easing::Evaluate(c.e, c.t), c.value, c.tolerance);
}

// Points where the curves differ clearly: 0.5 squared is 0.25, cubed 0.125, and OutSine gives
// sin(45°) = 0.7071. OutBack at 0.7 mirrors InBack at 0.3: 1 - (-0.0802) = 1.0802.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseShapes,
    ::testing::Values(EaseMid{Ease::Linear, 0.3f, 0.3f, 1e-6f}, EaseMid{Ease::InQuad, 0.5f, 0.25f, 1e-6f},
                      EaseMid{Ease::OutQuad, 0.5f, 0.75f, 1e-6f},
                      EaseMid{Ease::InOutCubic, 0.5f, 0.5f, 1e-6f},
                      EaseMid{Ease::InCubic, 0.5f, 0.125f, 1e-6f},
                      EaseMid{Ease::OutSine, 0.5f, 0.7071f, 1e-4f},
                      EaseMid{Ease::InBack, 0.3f, -0.0802f, 2e-3f},  // dips below the start
                      EaseMid{Ease::OutBack, 0.7f, 1.0802f, 2e-3f},  // overshoots the end
                      EaseMid{Ease::OutBounce, 0.5f, 0.7656f, 1e-3f}));

// Names are matched to the enumerators' spelling, and an unknown one gives an empty result instead
// of some default curve.
TEST(EaseNames, ReadFromData) {
  EXPECT_EQ(Easing::FromName("OutBack"), Ease::OutBack);
  EXPECT_EQ(Easing::FromName("InOutBounce"), Ease::InOutBounce);
  EXPECT_FALSE(Easing::FromName("Wobbly"));
}

}  // namespace
