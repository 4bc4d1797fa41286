// The two-bone IK: the hand reaches targets in reach, points at those out of reach, keeps the
// bone lengths, bends toward the hint, blends by weight and runs after the frame's updates.
#include <gtest/gtest.h>

#include "engine/anim/TwoBoneIK.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// Builds a shoulder, elbow and hand chain under a turned root, wires it to a TwoBoneIK and
// compares world positions once it has solved. Tests that call world.Tick also need the component
// to be run by the frame, while those that call Solve see its result at once. The grip is placed
// relative to the shoulder, which stays where it is while the arm turns.
class Arm : public ::testing::Test {
 protected:
  Arm() {
    auto* root = world.CreateObject("Rider");
    root->transform()->SetPosition({0, 1.5f, 0});
    root->transform()->SetEulerAngles({0, 30, 0});  // the chain is not axis-aligned
    shoulder = world.CreateObject("Shoulder", root->transform())->transform();
    elbow = world.CreateObject("Elbow", shoulder)->transform();
    hand = world.CreateObject("Hand", elbow)->transform();
    // These offsets set the bone lengths: the upper is sqrt(0.3² + 0.05²), about 0.304, and the
    // lower 0.25. The hand can therefore be between about 0.054 and 0.554 from the shoulder.
    elbow->SetLocalPosition({0.3f, 0, 0.05f});
    hand->SetLocalPosition({0.25f, 0, 0});
    grip = world.CreateObject("Grip")->transform();
    ik = root->AddComponent<TwoBoneIK>();
    ik->upper = shoulder;
    ik->lower = elbow;
    ik->end = hand;
    ik->target = grip;
  }
  float UpperLength() const { return glm::length(elbow->position() - shoulder->position()); }
  float LowerLength() const { return glm::length(hand->position() - elbow->position()); }

  World world;
  Transform* shoulder = nullptr;
  Transform* elbow = nullptr;
  Transform* hand = nullptr;
  Transform* grip = nullptr;
  TwoBoneIK* ik = nullptr;
};

class ArmReach : public Arm, public ::testing::WithParamInterface<Vec3> {};

TEST_P(ArmReach, HandLandsOnTheGrip) {
  const Vec3 target = shoulder->position() + GetParam();
  grip->SetPosition(target);
  // Measured before the solve: the arm may only turn its bones, never stretch them to get to the
  // target.
  const float upper = UpperLength(), lower = LowerLength();
  world.Tick(1.0 / 60.0);
  EXPECT_LT(glm::length(hand->position() - target), 1e-3f);
  EXPECT_NEAR(UpperLength(), upper, 1e-4f);
  EXPECT_NEAR(LowerLength(), lower, 1e-4f);
}

// Offsets from the shoulder, all within 0.05 … 0.55 of it.
INSTANTIATE_TEST_SUITE_P(Targets, ArmReach,
                         ::testing::Values(Vec3(0.3f, -0.2f, 0.2f), Vec3(0, 0, 0.5f), Vec3(-0.2f, 0.3f, 0.1f),
                                           Vec3(0.54f, 0, 0), Vec3(0, -0.1f, 0), Vec3(0.1f, 0.4f, -0.3f)));

TEST_F(Arm, OutOfReachPointsStraightAtTheTarget) {
  // About 2.45 away, far past the reach of 0.554, so the arm has to be fully straight.
  grip->SetPosition(shoulder->position() + Vec3(2, 1, -1));
  const float reach = UpperLength() + LowerLength();
  world.Tick(1.0 / 60.0);
  const Vec3 along = glm::normalize(hand->position() - shoulder->position());
  const Vec3 wanted = glm::normalize(grip->position() - shoulder->position());
  EXPECT_LT(Vector3::Angle(along, wanted), 0.1f);
  EXPECT_NEAR(glm::length(hand->position() - shoulder->position()), reach, 1e-3f);
}

// Nothing puts the bones back between ticks, so each solve starts from the last one's result and
// small errors could add up over 120 of them.
TEST_F(Arm, HoldsAcrossFramesWithoutDrift) {
  grip->SetPosition(shoulder->position() + Vec3(0.2f, -0.3f, 0.1f));
  for (int i = 0; i < 120; ++i) world.Tick(1.0 / 60.0);
  EXPECT_LT(glm::length(hand->position() - grip->position()), 1e-3f);
}

TEST_F(Arm, ElbowBendsTowardTheHint) {
  auto* hint = world.CreateObject("Hint")->transform();
  // The second round starts from an arm already bent upward, so the hint must be able to flip it.
  // Multiplying by side lets one comparison serve both directions.
  for (float side : {1.f, -1.f}) {
    hint->SetPosition(shoulder->position() + Vec3(0.2f, side, 0.2f));
    ik->hint = hint;
    grip->SetPosition(shoulder->position() + Vec3(0.3f, 0, 0.2f));
    ik->Solve();
    EXPECT_LT(glm::length(hand->position() - grip->position()), 1e-3f);
    EXPECT_GT((elbow->position().y - shoulder->position().y) * side, 0.05f) << "hint side " << side;
  }
}

TEST_F(Arm, WeightBlendsFromTheAnimatedPose) {
  grip->SetPosition(shoulder->position() + Vec3(0, -0.3f, 0.3f));
  const Vec3 before = hand->position();
  ik->weight = 0.f;
  ik->Solve();
  // Exact equality: at zero weight the pose must not be touched, not even by rounding.
  EXPECT_EQ(hand->position(), before);
  ik->weight = 0.5f;
  ik->Solve();
  const float dAnimated = glm::length(hand->position() - before);
  const float dTarget = glm::length(hand->position() - grip->position());
  // At half weight the hand must be clearly away from both the pose it started in and the grip.
  EXPECT_GT(dAnimated, 0.05f);
  EXPECT_GT(dTarget, 0.05f);
}

// The far target would move the arm visibly if the solver ran with a bone missing.
TEST_F(Arm, MissingBonesDoNothing) {
  ik->lower = nullptr;
  grip->SetPosition({5, 5, 5});
  const Vec3 before = hand->position();
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(hand->position(), before);
}

}  // namespace
