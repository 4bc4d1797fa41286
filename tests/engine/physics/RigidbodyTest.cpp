// Rigid bodies: forces by mode, explosions, gravity, drag, constraints, kinematic control and the
// pose written back to the transform.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using eng::ForceMode;
using eng::Vec3;

// Length of one physics step in seconds. It differs from kFrame, so frames and steps don't match
// one to one: 60 frames make one second, or 50 steps. Tests that need an exact number of steps use
// Steps instead of Frames.
constexpr float kStep = 0.02f;

class RigidbodyTest : public PhysicsFixture {
 protected:
  // A free ball of the given mass, gravity off, no drag.
  eng::Rigidbody* Ball(const Vec3& pos, float mass = 2.f) {
    eng::SceneObject* o = Object("Ball", pos);
    o->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    // With gravity and drag off, any velocity a test reads comes from what the test itself
    // applied.
    return Body(o, false, mass, false);
  }
};

// The push is made between two counted steps, so exactly one step acts on it before the velocity
// is read.
TEST_F(RigidbodyTest, AddForceModesGiveTheirVelocityAfterOneStep) {
  struct Case {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 push;
    Vec3 expected;
  };
  // For the two modes that act over time, 100 on mass 2 for 0.02 s gives 100 / 2 * 0.02 = 1, and
  // an acceleration of 10 gives 10 * 0.02 = 0.2 whatever the mass.
  const Case cases[] = {
      {"impulse is divided by mass", ForceMode::Impulse, 2.f, {4, 0, 0}, {2, 0, 0}},
      {"velocity change ignores mass", ForceMode::VelocityChange, 2.f, {4, 0, 0}, {4, 0, 0}},
      {"force acts over one step", ForceMode::Force, 2.f, {0, 0, 100}, {0, 0, 100.f / 2.f * kStep}},
      {"acceleration ignores mass", ForceMode::Acceleration, 5.f, {0, 10, 0}, {0, 10.f * kStep, 0}},
  };
  // Balls from earlier cases stay in the world and drift on, so each new one starts 10 units
  // further along x.
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Rigidbody* rb = Ball(Vec3(x, 0.f, 0.f), c.mass);
    x += 10.f;
    Steps(1);
    rb->AddForce(c.push, c.mode);
    Steps(1);
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    // A force lasts one step only: the velocity stays where it got to.
    Steps(2);
    EXPECT_NEAR(glm::length(rb->velocity() - c.expected), 0.f, 1e-4f);
  }
}

TEST_F(RigidbodyTest, ImpulseRightAfterLeavingKinematicTakesEffect) {
  // Cargo knocked off the bike: becomes dynamic and is pushed in the same breath.
  eng::Rigidbody* rb = Ball(Vec3(0.f), 1.f);
  // Two steps as kinematic first, so that the body is really simulated that way before the flag is
  // cleared.
  rb->isKinematic = true;
  Steps(2);
  rb->isKinematic = false;
  rb->AddForce(Vec3(0.f, 0.f, 5.f), ForceMode::Impulse);
  // Read before any step has run: AddForce has to notice the cleared flag itself, or the impulse
  // would be lost on a body still treated as kinematic.
  EXPECT_NEAR(rb->velocity().z, 5.f, 1e-4f);
  Steps(10);
  // Speed 5 over 10 steps of 0.02 s covers 1 unit.
  EXPECT_NEAR(rb->transform()->position().z, 5.f * 10 * kStep, 1e-3f);
}

TEST_F(RigidbodyTest, ForceAtPositionAlsoTurnsTheBody) {
  eng::Rigidbody* rb = Ball(Vec3(0.f), 1.f);
  Steps(1);
  // Pushing +x at a point above the centre spins about -z (r x F = up x right).
  rb->AddForceAtPosition(Vec3(1.f, 0.f, 0.f), Vec3(0.f, 1.f, 0.f), ForceMode::Impulse);
  // An off-centre impulse still gives the full linear change, 1 / mass 1, as if it had hit the
  // centre; the spin comes on top. Both are read without a step in between.
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
  EXPECT_LT(rb->angularVelocity().z, -0.1f);
  EXPECT_NEAR(rb->angularVelocity().x, 0.f, 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
  struct Case {
    const char* name;
    Vec3 ballAt;
    float radius;
    float upwards;
    float expectedSpeed;  // impulse 10 on mass 1; the ball's surface is 0.5 nearer than its centre
    bool lifted;
  };
  // At distance 2 the surface is 1.5 away, so the strength is 10 * (1 - 1.5 / 5) = 7. At 7 the
  // surface is 6.5 away, beyond the radius of 5. The upwards modifier tilts the push without
  // changing its size, hence the same 7 in the last case.
  const Case cases[] = {
      {"inside the radius, along the line", {2, 0, 0}, 5.f, 0.f, 10.f * (1.f - 1.5f / 5.f), false},
      {"outside the radius", {7, 0, 0}, 5.f, 0.f, 0.f, false},
      {"no radius is full strength anywhere", {30, 0, 0}, 0.f, 0.f, 10.f, false},
      {"upwards modifier lifts", {2, 0, 0}, 5.f, 1.f, 10.f * (1.f - 1.5f / 5.f), true},
  };
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The blast centre moves along with the ball, so every case keeps its own geometry while the
    // balls stay 20 units apart.
    const Vec3 offset(0.f, 0.f, z);
    z += 20.f;
    eng::Rigidbody* rb = Ball(c.ballAt + offset, 1.f);
    Steps(1);
    rb->AddExplosionForce(10.f, offset, c.radius, c.upwards, ForceMode::Impulse);
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f);
    // Outside the radius the ball stays at rest, and there is no direction to check.
    if (c.expectedSpeed > 0.f) {
      EXPECT_GT(v.x, 0.f) << "away from the blast";
    }
    if (c.lifted) {
      EXPECT_GT(v.y, 0.1f);
    } else {
      EXPECT_NEAR(v.y, 0.f, 1e-5f);
    }
  }
}

TEST_F(RigidbodyTest, GravityFallsHalfGTSquared) {
  eng::Rigidbody* rb = Ball(Vec3(0.f, 100.f, 0.f), 1.f);
  rb->useGravity = true;
  eng::Rigidbody* floating = Ball(Vec3(10.f, 100.f, 0.f), 1.f);
  Frames(60);  // one second: 50 steps
  const float fallen = 100.f - rb->transform()->position().y;
  // The tolerance is needed because Bullet updates the velocity before the position. Over 50 steps
  // that sums to 9.81 * 0.02² * 1275, about 5.00, instead of the exact 4.905.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.f, 0.05f * 4.905f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
  EXPECT_FLOAT_EQ(floating->transform()->position().y, 100.f) << "useGravity off";

  physics->SetGravity(Vec3(0.f, 0.f, 0.f));
  const float y = rb->transform()->position().y;
  // Six frames are 0.1 s, or 5 steps. At a steady 9.81 the ball falls a further 0.98 or so.
  Frames(6);
  EXPECT_NEAR(rb->transform()->position().y, y - 9.81f * 5 * kStep, 1e-3f) << "keeps its speed, no more pull";
}

TEST_F(RigidbodyTest, DragSlowsByOneOverOnePlusDragDtEachStep) {
  eng::Rigidbody* rb = Ball(Vec3(0.f), 1.f);
  rb->drag = 2.f;
  rb->SetVelocity(Vec3(10.f, 0.f, 0.f));
  Steps(10);
  // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so ten steps leave 10 / 1.04^10, about
  // 6.76.
  EXPECT_NEAR(rb->velocity().x, 10.f * std::pow(1.f / (1.f + 2.f * kStep), 10.f), 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  eng::Rigidbody* rb = Ball(Vec3(0.f, 10.f, 0.f), 1.f);
  rb->useGravity = true;
  rb->constraints = eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation;
  Steps(1);
  // The point is 1 above the centre, so without the rotation freeze this push would spin the ball.
  // Only x stays free: 1 unit a second over 20 steps gives about 0.4.
  rb->AddForceAtPosition(Vec3(1.f, 0.f, 0.f), Vec3(0.f, 11.f, 0.f), ForceMode::Impulse);
  Steps(20);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, 10.f);
  EXPECT_GT(rb->transform()->position().x, 0.1f);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.f, 1e-6f);
}

TEST_F(RigidbodyTest, DynamicBoxLandsOnStaticGround) {
  eng::SceneObject* ground = Object("Ground", Vec3(0.f, -0.5f, 0.f));
  Box(ground, Vec3(20.f, 1.f, 20.f));
  eng::SceneObject* crate = Object("Crate", Vec3(0.f, 3.f, 0.f));
  Box(crate, Vec3(1.f));
  Body(crate, false, 1.f, true);
  Frames(180);
  // The ground's top is at y = 0, so a crate of height 1 rests with its centre at 0.5. Three
  // seconds leave time to fall 2.5 and settle.
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->transform()->position().x, 0.f, 0.05f);
}

TEST_F(RigidbodyTest, CollidersChangedWhileTouchingTheGround) {
  // Shapes in contact are swapped, switched off and destroyed under Bullet's contact caches.
  eng::SceneObject* ground = Object("Ground", Vec3(0.f, -0.5f, 0.f));
  Box(ground, Vec3(20.f, 1.f, 20.f));
  eng::SceneObject* crate = Object("Crate", Vec3(0.f, 0.5f, 0.f));
  // The pointer is kept because the same collider is resized, switched off and switched on again
  // below while its body lives on.
  eng::BoxCollider* box = Box(crate, Vec3(1.f));
  Body(crate, false, 1.f, true);
  Frames(30);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);

  box->size = Vec3(2.f);  // grows: pushed up to rest on its new bottom face
  Frames(60);
  // With a size of 2 the half height is 1, so the centre has to rise from 0.5 to 1.
  EXPECT_NEAR(crate->transform()->position().y, 1.f, 0.05f);

  box->SetEnabled(false);  // nothing holds it now
  // Half a second of free fall is about 1.27, enough to take the centre from 1 to below the
  // ground's top face.
  Frames(30);
  EXPECT_LT(crate->transform()->position().y, 0.f);

  box->SetEnabled(true);
  // By now the crate has sunk into the ground, so it is put back at its resting height before
  // contact is tested again.
  crate->transform()->SetPosition(Vec3(0.f, 1.f, 0.f));
  Frames(30);
  EXPECT_NEAR(crate->transform()->position().y, 1.f, 0.05f);
  world.Destroy(ground);
  Frames(30);
  EXPECT_LT(crate->transform()->position().y, 0.f);
  // The destroyed ground's collider must be gone from the count, leaving the crate's own.
  EXPECT_EQ(physics->ColliderCount(), 1);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  eng::SceneObject* pusher = Object("Pusher", Vec3(-2.f, 0.f, 0.f));
  Box(pusher, Vec3(1.f));
  eng::Rigidbody* kin = Body(pusher, true);
  eng::Rigidbody* ball = Ball(Vec3(0.f), 1.f);
  // MovePosition gives the kinematic body the move's velocity.
  for (int i = 0; i < 60; ++i) {
    // The target is worked out from the current position every frame, so the pusher advances in
    // small moves rather than towards one distant goal.
    kin->MovePosition(pusher->transform()->position() + Vec3(0.05f, 0.f, 0.f));
    world.Tick(kFrame);
  }
  EXPECT_NEAR(pusher->transform()->position().y, 0.f, 1e-6f) << "gravity does not move kinematic bodies";
  EXPECT_GT(pusher->transform()->position().x, 0.f);
  // Half the box plus the ball's radius is 0.5 + 0.5 = 1, the gap between centres at contact. The
  // check allows 0.1 of overlap.
  EXPECT_GT(ball->transform()->position().x, pusher->transform()->position().x + 0.9f) << "pushed ahead";
}

TEST_F(RigidbodyTest, StillKinematicBodySleepsAndStillPushesOnceItMoves) {
  eng::SceneObject* pusher = Object("Pusher", Vec3(-2.f, 0.f, 0.f));
  Box(pusher, Vec3(1.f));
  eng::Rigidbody* kin = Body(pusher, true);
  // A dynamic box lands on a parked kinematic platform: the sleeping platform still holds it.
  eng::SceneObject* deck = Object("Deck", Vec3(5.f, -1.f, 0.f));
  Box(deck, Vec3(4.f, 1.f, 4.f));
  Body(deck, true);
  eng::Rigidbody* crate = Ball(Vec3(5.f, 2.f, 0.f), 1.f);
  crate->useGravity = true;
  Steps(3);
  EXPECT_EQ(physics->AwakeKinematicCount(), 0) << "neither kinematic body moved";
  Steps(90);
  // The deck's top is at y = -0.5, so the ball, of radius 0.5, rests near y = 0. Had it gone
  // through, it would be many units lower after this long.
  EXPECT_GT(crate->transform()->position().y, -0.6f) << "landed on the sleeping deck";

  eng::Rigidbody* ball = Ball(Vec3(0.f), 1.f);
  for (int i = 0; i < 60; ++i) {
    kin->MovePosition(pusher->transform()->position() + Vec3(0.05f, 0.f, 0.f));
    world.Tick(kFrame);
    // Checked after the first move, as waking has to happen with the move itself and must not
    // spread to the parked deck.
    if (i == 0) {
      EXPECT_EQ(physics->AwakeKinematicCount(), 1) << "the moving one wakes, the deck sleeps on";
    }
  }
  EXPECT_GT(ball->transform()->position().x, pusher->transform()->position().x + 0.9f) << "pushed ahead";
  // Stopped, it pushes nothing more: no velocity is left over from the last move.
  Steps(2);
  const float x = ball->transform()->position().x;
  // The ball has no drag and would roll on by itself. With its speed cleared, any later movement
  // must come from the pusher.
  ball->SetVelocity(Vec3(0.f));
  Steps(30);
  EXPECT_EQ(physics->AwakeKinematicCount(), 0);
  EXPECT_NEAR(ball->transform()->position().x, x, 0.05f);
  // A teleport of a sleeping one moves its box too: a ray finds it where it now stands.
  pusher->transform()->SetPosition(Vec3(0.f, 0.f, 20.f));
  // The body is asleep when its transform is set, so this step has to pick up the new pose without
  // MovePosition having woken it.
  Steps(1);
  eng::RaycastHit hit;
  ASSERT_TRUE(physics->Raycast(Vec3(0.f, 5.f, 20.f), Vec3(0.f, -1.f, 0.f), hit));
  EXPECT_EQ(hit.collider->gameObject(), pusher);
}

TEST_F(RigidbodyTest, ScriptMovingADynamicBodyTeleportsIt) {
  eng::Rigidbody* rb = Ball(Vec3(0.f), 1.f);
  rb->SetVelocity(Vec3(1.f, 0.f, 0.f));
  Steps(5);
  rb->transform()->SetPosition(Vec3(0.f, 0.f, 50.f));  // a respawn
  Steps(5);
  EXPECT_NEAR(rb->transform()->position().z, 50.f, 1e-4f);
  // The teleport also put x back to 0, so what is seen here is just the 5 steps since: 5 * 0.02 =
  // 0.1 at speed 1.
  EXPECT_NEAR(rb->transform()->position().x, 5 * kStep, 1e-4f) << "velocity kept through the teleport";
}

TEST_F(RigidbodyTest, ChildBodyUnderAMovingBodyEndsWhereBulletPutIt) {
  // Scattered cargo stays parented: the parent's pose is written first, so the child's sticks.
  eng::Rigidbody* parent = Ball(Vec3(0.f), 1.f);
  // The centres are 2 apart and the radii add up to 0.8, so the two balls don't touch and each
  // keeps the velocity it is given.
  eng::SceneObject* item = Object("Item", Vec3(0.f, 2.f, 0.f), parent->transform());
  item->AddComponent<eng::SphereCollider>()->radius = 0.3f;
  eng::Rigidbody* child = Body(item, false, 1.f, false);
  parent->SetVelocity(Vec3(1.f, 0.f, 0.f));
  child->SetVelocity(Vec3(0.f, 0.f, 2.f));
  Steps(10);
  // The parent has moved 0.2 along x meanwhile. If its motion carried over to the child, x would
  // read 0.2 here instead of 0.
  EXPECT_NEAR(item->transform()->position().x, 0.f, 1e-4f);
  EXPECT_NEAR(item->transform()->position().z, 2.f * 10 * kStep, 1e-4f);
  EXPECT_NEAR(parent->transform()->position().x, 10 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, SleepingBodyStaysUntilWoken) {
  eng::Rigidbody* rb = Ball(Vec3(0.f, 10.f, 0.f), 1.f);
  rb->useGravity = true;
  Steps(1);
  // Put to sleep in mid-air with gravity on, so nothing but the sleep state can hold it up.
  rb->Sleep();
  Steps(10);
  EXPECT_TRUE(rb->IsSleeping());
  const float y = rb->transform()->position().y;
  rb->WakeUp();
  Steps(10);
  EXPECT_FALSE(rb->IsSleeping());
  // Ten steps from rest under gravity fall about 0.22, so the margin of 0.1 is passed even if no
  // speed is left from before the sleep.
  EXPECT_LT(rb->transform()->position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, DisabledBodyLetsItsCollidersGoStatic) {
  eng::Rigidbody* rb = Ball(Vec3(0.f, 10.f, 0.f), 1.f);
  rb->useGravity = true;
  auto* collider = rb->GetComponent<eng::SphereCollider>();
  EXPECT_EQ(collider->attachedRigidbody(), rb);
  // Only the body is disabled; its collider stays enabled and must let go of it. The ball then
  // hangs at y = 10 although useGravity is still set, because no body is left for gravity to act
  // on.
  rb->SetEnabled(false);
  Steps(10);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, 10.f);
  EXPECT_EQ(physics->BodyCount(), 0);
}

}  // namespace
}  // namespace physics_test
