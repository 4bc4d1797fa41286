// The maths the game's formulas rely on, and the random source's ranges.
#include <gtest/gtest.h>

#include "engine/scene/Mathf.h"
#include "engine/scene/Random.h"

using namespace eng;

TEST(Mathf, ClampedInterpolationAndPingPong) {
  struct Case {
    float got, want;
  };
  // Worked values: PingPong(1.5, 1) has turned back at 1 and reads 2 - 1.5 = 0.5; Repeat(-0.5, 2)
  // wraps upward to 1.5 rather than staying negative; DeltaAngle(350, 10) takes the short way, +20
  // instead of -340. MoveTowards(9, 10, 3) stops at the target, and Sign(0) counts as positive.
  const Case cases[] = {
      {Mathf::Lerp(0, 10, 1.5f), 10},         {Mathf::Lerp(0, 10, -1), 0},
      {Mathf::LerpUnclamped(0, 10, 1.5f), 15}, {Mathf::InverseLerp(2, 4, 3), 0.5f},
      {Mathf::PingPong(0.5f, 1), 0.5f},        {Mathf::PingPong(1.5f, 1), 0.5f},
      {Mathf::PingPong(2.f, 1), 0.f},          {Mathf::Repeat(-0.5f, 2), 1.5f},
      {Mathf::MoveTowards(0, 10, 3), 3},       {Mathf::MoveTowards(9, 10, 3), 10},
      {Mathf::DeltaAngle(350, 10), 20},        {Mathf::Sign(0), 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(cases[i].got, cases[i].want, 1e-5f) << "case " << i;
}

TEST(Quaternions, EulerAppliesZThenXThenY) {
  // 90 about y turns forward to right; 90 about x turns forward to down.
  const Vec3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward;
  EXPECT_NEAR(f.x, 1, 1e-5f);
  const Vec3 d = Quaternion::Euler(90, 0, 0) * Vector3::forward;
  EXPECT_NEAR(d.y, -1, 1e-5f);
  // z first, then x, then y: right under (0, 90, 90) is up rolled, then yawed.
  const Quat q = Quaternion::Euler(30, 60, 45);
  // A quaternion product applies its rightmost factor first, so this reads as 45 about z, then 30
  // about x, then 60 about y.
  const Quat manual = Quaternion::AngleAxis(60, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                      Quaternion::AngleAxis(45, Vector3::forward);
  EXPECT_NEAR(Quaternion::Angle(q, manual), 0, 1e-3f);
}

TEST(Quaternions, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 300}};
  for (const Vec3& e : cases) {
    const Vec3 back = Quaternion::EulerAngles(Quaternion::Euler(e));
    // Compares the rotations and not the three angles, because different triples can describe the
    // same rotation.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0, 1e-2f);
    // Angles are reported without negative values, so 350 may not come back as -10.
    for (int i = 0; i < 3; ++i) EXPECT_GE(back[i], 0.f);
  }
}

TEST(Quaternions, LookRotationAngleSlerp) {
  const Quat q = Quaternion::LookRotation({1, 0, 0});
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 90, 0)), 0, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
  const Quat half = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0, 1e-3f);
  // A factor of 2 is held at 1 and gives q itself; extrapolating would have turned on to 180
  // degrees.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(Quaternion::identity, q, 2.f), q), 0, 1e-3f) << "clamped";
}

TEST(RandomSource, RangesAndReproducibility) {
  Random a(42), b(42);
  bool sawMinInt = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = a.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "integer upper bound excluded";
    // Shows that the lower bound can really be drawn, which the range checks alone would not
    // prove.
    sawMinInt |= v == 0;
    const float f = a.Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
    const Vec2 p = a.InsideUnitCircle();
    ASSERT_LE(glm::length(p), 1.f);
  }
  EXPECT_TRUE(sawMinInt);
  // With the upper bound excluded, equal bounds leave no value to draw; the bound itself is
  // returned.
  EXPECT_EQ(Random(7).Range(5, 5), 5);
  Random c(42);
  // The loop drew from a alone, so b is still at its start and can be compared with a new source
  // of the same seed.
  EXPECT_EQ(b.NextU64(), c.NextU64()) << "same seed, same sequence";
}
