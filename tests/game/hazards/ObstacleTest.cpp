// The timed obstacles: the lifting bridge, the car lane, each kind of wrecking ball, the irrigation
// arm's pieces, the train crossing and the plank bridge, each on a few hand-built objects.
#include <string>

#include "HazardFixture.h"
#include "game/hazards/BridgeWoodScript.h"
#include "game/hazards/CarEnemy.h"
#include "game/hazards/CarLane.h"
#include "game/hazards/ObstacleBridge.h"
#include "game/hazards/ObstacleIntactCollider.h"
#include "game/hazards/ObstacleIrrigationOpti.h"
#include "game/hazards/ObstacleWreckingBall.h"
#include "game/hazards/TrainObstacie.h"
#include "game/hazards/Zone4Plank.h"

namespace hazard_test {
namespace {

// ---- lifting bridge ------------------------------------------------------------------------------

class BridgeTest : public HazardFixture {
 protected:
  mc::ObstacleBridge* bridge = nullptr;
  eng::SceneObject* red = nullptr;
  eng::SceneObject* green = nullptr;
  eng::BoxCollider* area = nullptr;

  // The interval and the lights are set before the first frame, so the bridge starts with them in
  // place. That frame already counts toward the 2 s interval.
  void SetUp() override {
    eng::SceneObject* o = Make("Bridge");
    area = o->AddComponent<eng::BoxCollider>();
    area->isTrigger = true;
    red = Make("Red", {}, o->transform());
    green = Make("Green", {}, o->transform());
    bridge = o->AddComponent<mc::ObstacleBridge>();
    bridge->interval = 2.f;
    bridge->redLights = {red};
    bridge->greenLights = {green};
    Frames(1);
  }
  // Plays the part of the animation: the hand-built bridge has no animator, so a rise or descent
  // ends when the test says so. The text is wrapped in a std::string so that the message carries a
  // string and not a bare character pointer.
  void Report(const char* what) { bridge->gameObject()->SendMessage("AnimationEvent", std::string(what)); }
  // Both lights are read, so a bridge with both lit, or neither, counts as neither red nor green
  // and fails either check.
  bool Red() const { return red->activeSelf() && !green->activeSelf(); }
  bool Green() const { return green->activeSelf() && !red->activeSelf(); }
};

TEST_F(BridgeTest, RisesAfterItsIntervalLowersAfterTheNextAndIsSafeOnlyOnDownOver) {
  EXPECT_TRUE(Green());
  EXPECT_EQ(bridge->_state, mc::BridgeState::isSafe);
  // Just inside the 2 s interval; the 0.2 s that follow carry the clock past it, to about 2.1 s.
  Seconds(1.9f);
  EXPECT_TRUE(Green());
  Seconds(0.2f);
  EXPECT_TRUE(Red()) << "red as it starts to rise";
  EXPECT_EQ(bridge->_state, mc::BridgeState::isDanger);
  EXPECT_FALSE(bridge->loop) << "the countdown waits for the rise to report";
  // Longer than the interval on purpose: were the countdown still running, the bridge would have
  // started down by now without its report.
  Seconds(3.f);
  EXPECT_TRUE(Red());
  Report("UpOver");
  EXPECT_TRUE(bridge->loop);
  Seconds(2.1f);
  EXPECT_FALSE(bridge->loop) << "lowering";
  EXPECT_TRUE(Red()) << "still dangerous while it comes down";
  Report("DownOver");
  EXPECT_TRUE(Green());
  EXPECT_EQ(bridge->_state, mc::BridgeState::isSafe);
}

TEST_F(BridgeTest, StopLoopKeepsAGreenBridgeDownAndRearmsARedOne) {
  bridge->gameObject()->SendMessage("StopLoop");
  // Three full intervals, so a bridge that was merely late would have turned red by the end.
  Seconds(6.f);
  EXPECT_TRUE(Green());
  EXPECT_FALSE(bridge->Dangerous({}, 0.f, 10.f)) << "down for good";
}

TEST_F(BridgeTest, ARedBridgeSwitchesItsAreaBackOnAndKeepsCycling) {
  Seconds(2.1f);
  ASSERT_TRUE(Red());
  area->SetEnabled(false);  // as the rider leaves it
  bridge->gameObject()->SendMessage("StopLoop");
  // Read with no frame in between, so the area must come back on within the message itself.
  EXPECT_TRUE(area->enabled());
  EXPECT_TRUE(bridge->Dangerous({}, 0.f, 1.f));
  Report("UpOver");
  Seconds(2.1f);
  Report("DownOver");
  EXPECT_TRUE(Green());
  // The stop arrived while the bridge was red, so it did not end the cycle: the countdown runs
  // again after the descent.
  EXPECT_TRUE(bridge->loop);
  // Safe now, and it rises again 2 s from now: a rider arriving later meets it raised.
  EXPECT_FALSE(bridge->Dangerous({}, 1.f, 1.5f));
  EXPECT_TRUE(bridge->Dangerous({}, 2.5f, 3.f));
}

// ---- car lane ------------------------------------------------------------------------------------

class CarLaneTest : public HazardFixture {
 protected:
  mc::CarLane* lane = nullptr;

  // Makes a sleeping car as the template and a lane that copies it. The single frame at the end
  // fills carList, so a test can index the cars straight away; the spacing is the length divided
  // by the number of cars.
  void Build(int cars, float length, float speed) {
    eng::SceneObject* car = Make("Car");
    car->SetActive(false);
    eng::SceneObject* driverPoint = Make("DriverPoint", {0, 1, 0}, car->transform());
    auto* c = car->AddComponent<mc::CarEnemy>();
    c->driverPoint = driverPoint->transform();
    eng::SceneObject* o = Make("Lane");
    lane = o->AddComponent<mc::CarLane>();
    lane->carPrefab = car;
    lane->maxCar = cars;
    lane->speed = speed;
    lane->startPoint = Make("Start", {0, 0, 0}, o->transform())->transform();
    lane->endPoint = Make("End", {length, 0, 0}, o->transform())->transform();
    Frames(1);
  }
  float X(int i) const { return lane->carList[static_cast<size_t>(i)]->transform()->localPosition().x; }
};

TEST_F(CarLaneTest, CarsStartEvenlySpacedAndLoopBackToTheStart) {
  // Built at speed 0 so that the spacing, 40 / 4 = 10, can be read exactly before anything moves.
  Build(4, 40.f, 0.f);
  ASSERT_EQ(lane->carList.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(X(i), 10.f * static_cast<float>(i), 1e-4f);

  lane->speed = 10.f;
  for (auto& car : lane->carList) car->speed = 10.f;
  Seconds(0.8f);
  // The last car starts at 30 and covers 8 units in 0.8 s. The next 0.2 s bring it to the end at
  // 40 and so back to the start.
  EXPECT_NEAR(X(3), 38.f, 0.3f);
  Seconds(0.2f);
  EXPECT_LT(X(3), 2.f) << "the car at the end is put back at the start";
  EXPECT_TRUE(lane->carList[3]->gameObject()->activeSelf());
}

TEST_F(CarLaneTest, ACarCloseBehindAnotherRunsAtHalfSpeedUntilItIsTenAway) {
  Build(2, 100.f, 0.f);
  // The first listed car is the one that slows behind the second.
  lane->carList[0]->transform()->SetLocalPosition({40, 0, 0});
  lane->carList[1]->transform()->SetLocalPosition({44, 0, 0});
  // The second car keeps speed 0, so the gap changes by little more than the positions set here: 4
  // units at first, then about 20, past the 10 that release the follower.
  lane->carList[0]->speed = 10.f;
  Frames(1);
  EXPECT_EQ(lane->carList[0]->colliderCar.get(), lane->carList[1]->transform());
  // moveVel carries the slowing as its length, 0.5 or 1, while the car's speed field stays as it
  // was set.
  EXPECT_NEAR(glm::length(lane->carList[0]->moveVel), 0.5f, 1e-4f);
  lane->carList[1]->transform()->SetLocalPosition({60, 0, 0});
  Frames(2);
  EXPECT_EQ(lane->carList[0]->colliderCar.get(), nullptr);
  EXPECT_NEAR(glm::length(lane->carList[0]->moveVel), 1.f, 1e-4f);
}

TEST_F(CarLaneTest, AfterStopLoopEachCarFinishesItsRunAndIsParked) {
  Build(2, 20.f, 10.f);
  for (auto& car : lane->carList) car->speed = 10.f;
  lane->gameObject()->SendMessage("StopLoop");
  // The cars start at 0 and 10 on a lane of 20, so the front one needs 1 s at 10 units a second,
  // and the other is then about halfway.
  Seconds(1.f);
  EXPECT_FALSE(lane->carList[1]->gameObject()->activeSelf());
  EXPECT_TRUE(lane->carList[0]->gameObject()->activeSelf());
  // It slows behind the parked car for its last few units.
  Seconds(2.f);
  EXPECT_FALSE(lane->carList[0]->gameObject()->activeSelf());
  // The point is mid-lane and the window long, so a parked car that still counted as running would
  // show up here.
  EXPECT_FALSE(lane->Dangerous({10, 0, 0}, 0.f, 5.f));
}

// ---- wrecking balls ------------------------------------------------------------------------------

class WreckingBallTest : public HazardFixture {
 protected:
  mc::ObstacleWreckingBall* ball = nullptr;
  eng::Transform* turn = nullptr;
  eng::Transform* pendulum = nullptr;
  eng::Transform* bob = nullptr;

  // Nests the ball under the pendulum and the pendulum under the turn, so a yaw of the turn
  // carries both and a pitch of the pendulum swings the ball. With the pivot at 6 and the default
  // offset of -5, the ball rests at height 1. The range is read by kind: yaw limits for PingPong,
  // pitch limits for Pendulum, heights for UpDown. One frame has already run on return, so a
  // rotation has begun and a delay is slightly used up.
  void Build(mc::ObstacleType type, float speed, eng::Vec2 range, float delay = 0.f,
             eng::Vec3 bobAt = {0, -5, 0}) {
    eng::SceneObject* o = Make("WreckingBall");
    turn = Make("Turn", {0, 0, 0}, o->transform())->transform();
    pendulum = Make("Pendulum", {0, 6, 0}, turn)->transform();
    bob = Make("Ball", bobAt, pendulum)->transform();
    ball = o->AddComponent<mc::ObstacleWreckingBall>();
    ball->turn = turn;
    ball->pendulumCenter = pendulum;
    ball->ball = bob;
    ball->obstacleType = type;
    ball->speed = speed;
    ball->angleRange = range;
    ball->timer = delay;
    Frames(1);
  }
  float Yaw() const { return eng::Quaternion::EulerAngles(turn->localRotation()).y; }
};

TEST_F(WreckingBallTest, RotateSpinsAFixedAnglePerFrame) {
  Build(mc::ObstacleType::Rotate, 2.f, {0, 0});
  const eng::Quat before = turn->localRotation();
  const float yaw = Yaw();
  Frames(10);
  // Angle gives a size without a sign, 10 frames of 2 degrees, so the check after it is the one
  // that fixes the direction.
  EXPECT_NEAR(eng::Quaternion::Angle(before, turn->localRotation()), 20.f, 0.05f);
  EXPECT_NEAR(eng::Mathf::DeltaAngle(yaw, Yaw()), -20.f, 0.05f) << "about the negative up axis";
}

TEST_F(WreckingBallTest, PingPongPausesAtEachEndThenTurnsBack) {
  Build(mc::ObstacleType::PingPong, 3.f, {-30, 30});
  ball->ppInterval = 0.5f;
  ball->rotateDire = mc::RotateDirection::right;
  // Half a degree short of the right end, so a single step at this speed reaches it and starts the
  // pause.
  turn->SetLocalRotation(eng::Quaternion::Euler(0, 29.5f, 0));
  Frames(1);
  EXPECT_EQ(ball->rotateDire, mc::RotateDirection::left);
  EXPECT_NEAR(ball->timer, 0.5f, 1e-4f);
  const eng::Quat atEnd = turn->localRotation();
  // 27 frames, still inside the pause of 0.5 s. The 12 frames after them pass its end and leave
  // about 0.15 s of turning, enough to come below 29 degrees.
  Seconds(0.45f);
  EXPECT_NEAR(eng::Quaternion::Angle(atEnd, turn->localRotation()), 0.f, 1e-3f) << "paused";
  Seconds(0.2f);
  EXPECT_LT(eng::Mathf::DeltaAngle(0.f, Yaw()), 29.f) << "turning back toward the left yaw";
}

TEST_F(WreckingBallTest, PendulumSwingsWithinItsRangeFasterThroughTheBottom) {
  Build(mc::ObstacleType::Pendulum, 1.f, {-60, 60});
  float lo = 1e9f, hi = -1e9f, slowest = 1e9f, fastest = 0.f;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    // Euler angles may come back as 300 where -60 is meant; taking the difference from 0 brings
    // them into the signed form that the range is written in.
    const float pitch = eng::Mathf::DeltaAngle(0.f, eng::Quaternion::EulerAngles(pendulum->localRotation()).x);
    lo = std::min(lo, pitch);
    hi = std::max(hi, pitch);
    slowest = std::min(slowest, ball->_speed);
    fastest = std::max(fastest, ball->_speed);
  }
  EXPECT_GE(lo, -60.1f);
  EXPECT_LE(hi, 60.1f);
  EXPECT_GT(hi - lo, 100.f) << "it swings through most of its range";
  // The ball's set speed is 1, so _speed reads directly as a fraction of it.
  EXPECT_NEAR(slowest, 0.4f, 0.05f) << "never slower than 0.4 of its speed at the ends";
  EXPECT_GT(fastest, 0.9f);
}

TEST_F(WreckingBallTest, UpDownWaitsItsDelayThenRisesOnceAndStaysUp) {
  Build(mc::ObstacleType::UpDown, 1.f, {0, 5}, 1.f);
  // With the frame run by Build, the clock stands near 0.87 s, short of the 1 s delay; 0.6 s more
  // puts it at about 1.47 s, with the rise under way.
  Seconds(0.85f);
  EXPECT_NEAR(turn->localPosition().y, 0.f, 1e-4f);
  EXPECT_TRUE(ball->Dangerous(bob->position(), 0.f, 0.5f));
  Seconds(0.6f);
  EXPECT_GT(turn->localPosition().y, 0.f);
  Seconds(2.f);
  EXPECT_NEAR(turn->localPosition().y, 5.f, 1e-4f);
  Seconds(2.f);
  EXPECT_NEAR(turn->localPosition().y, 5.f, 1e-4f) << "it rises once";
  // Asked at road level beneath the ball, which now hangs at 1 + 5 = 6, so whoever passes below is
  // clear of it.
  EXPECT_FALSE(ball->Dangerous(eng::Vec3(bob->position().x, 0, bob->position().z), 0.f, 3.f));
}

// The look-ahead, asked every frame as the autoplay rider does, foresees the ball the frames
// then bring: within its window, over a point of the road its swing sweeps.
struct LookAheadCase {
  // Also becomes the name of the generated test, so it must be unique among the cases and made of
  // letters, digits or underscores.
  const char* what;
  mc::ObstacleType type;
  float speed;
  eng::Vec2 range;
  eng::Vec3 bobAt;  // below the pendulum's pivot
  eng::Vec3 road;   // a point the swing sweeps
};

class WreckingBallLookAhead : public WreckingBallTest, public ::testing::WithParamInterface<LookAheadCase> {};

// Records first and compares afterwards. Each frame stores the look-ahead's answer for 0.5 to 1 s
// from then and where the ball is; the second loop works out from the stored positions whether the
// ball really came in that window. Both a missed ball and a false alarm fail, and the frame number
// tells where.
TEST_P(WreckingBallLookAhead, ForeseesTheBallTheFramesBring) {
  const LookAheadCase c = GetParam();
  Build(c.type, c.speed, c.range, 0.f, c.bobAt);
  // Gives the ping-pong case pauses at its ends, which the look-ahead has to allow for.
  ball->ppInterval = 0.3f;
  const eng::Vec3 road = c.road;
  constexpr int kFrames = 240, kFrom = 30, kTo = 60;
  std::vector<bool> foreseen;
  std::vector<eng::Vec3> seen;
  // Runs 60 frames beyond the last one judged: the window of frame 239 ends at frame 299, the last
  // position stored.
  for (int i = 0; i < kFrames + kTo; ++i) {
    // Asked before the world moves on, so the answer and the position at one index belong to the
    // same moment, and index i + k lies k frames later.
    foreseen.push_back(ball->Dangerous(road, kFrom / 60.f, kTo / 60.f));
    seen.push_back(bob->position());
    Frames(1);
  }
  int hits = 0;
  for (int i = 0; i < kFrames; ++i) {
    bool comes = false;
    for (int k = kFrom; k <= kTo; ++k) {
      const eng::Vec3 b = seen[static_cast<size_t>(i + k)];
      // The ball counts as there when its underside is below 1.8 and its centre, seen from above,
      // is within hitRadius of the point. Being close but high overhead is no hit.
      comes = comes || (b.y - ball->hitRadius < 1.8f && glm::length(eng::Vec2(b.x - road.x, b.z - road.z)) < ball->hitRadius);
    }
    hits += comes ? 1 : 0;
    EXPECT_EQ(foreseen[static_cast<size_t>(i)], comes) << "frame " << i;
  }
  // A point the ball never reached, or never left, would let a constant answer pass, so the judged
  // frames must hold both outcomes.
  EXPECT_GT(hits, 0) << "the swing reaches the point";
  EXPECT_LT(hits, kFrames) << "and leaves it";
}

// Each road point lies on the path of its ball. The first two balls circle at radius 3: (0, 3) is
// on that circle, and (2.6, 1.5) is on it 30 degrees from the start, inside the 60 allowed. The
// pendulum's arm of 5 reaches z = 3 at about 37 degrees, with the ball's centre at height 6 - 4 =
// 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WreckingBallLookAhead,
    ::testing::Values(LookAheadCase{"rotate", mc::ObstacleType::Rotate, 2.f, {0, 0}, {3, -5, 0}, {0, 0, 3}},
                      LookAheadCase{"pingpong", mc::ObstacleType::PingPong, 2.f, {-60, 60}, {3, -5, 0}, {2.6f, 0, 1.5f}},
                      LookAheadCase{"pendulum", mc::ObstacleType::Pendulum, 0.8f, {-60, 60}, {0, -5, 0}, {0, 0, 3}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WreckingBallTest, HermiteEasesBetweenItsEnds) {
  EXPECT_FLOAT_EQ(mc::ObstacleWreckingBall::Hermite(2.f, 4.f, 0.f), 2.f);
  EXPECT_FLOAT_EQ(mc::ObstacleWreckingBall::Hermite(2.f, 4.f, 0.5f), 3.f);
  EXPECT_FLOAT_EQ(mc::ObstacleWreckingBall::Hermite(2.f, 4.f, 1.f), 4.f);
}

// ---- irrigation arm ------------------------------------------------------------------------------

class IrrigationTest : public HazardFixture {
 protected:
  mc::ObstacleIrrigationOpti* arm = nullptr;
  // Paired by index with the broken pieces: the arm gets both lists in the same order, and hitting
  // intact[1] must show broken[1].
  eng::SceneObject* intact[2]{};
  eng::SceneObject* broken[2]{};

  void SetUp() override {
    eng::SceneObject* o = Make("Irrigation");
    eng::Transform* main = Make("Main", {}, o->transform())->transform();
    for (int i = 0; i < 2; ++i) {
      intact[i] = Make("Piece_" + std::to_string(i), {4.f * static_cast<float>(i + 1), 1, 0}, main);
      intact[i]->tag = "Obstacle";
      intact[i]->AddComponent<mc::ObstacleIntactCollider>();
      broken[i] = Make("Broken_" + std::to_string(i), {4.f * static_cast<float>(i + 1), 1, 0}, main);
      // Broken versions start hidden, so one that shows later was switched on by a hit.
      broken[i]->SetActive(false);
    }
    arm = o->AddComponent<mc::ObstacleIrrigationOpti>();
    arm->rotationMain = main;
    arm->rotateSpeed = 1.f;
    arm->intacts = {intact[0], intact[1]};
    arm->brokens = {broken[0], broken[1]};
    Frames(1);
  }
};

TEST_F(IrrigationTest, AHitPieceShowsItsBrokenVersionForTwoSecondsThenNeither) {
  intact[1]->SendMessage("Collider");
  EXPECT_FALSE(intact[1]->activeSelf());
  EXPECT_TRUE(broken[1]->activeSelf());
  EXPECT_EQ(broken[1]->transform()->parent(), arm->transform()) << "off the turning arm";
  EXPECT_TRUE(intact[0]->activeSelf());
  // Just short of the 2 s; the next 0.2 s step over it.
  Seconds(1.9f);
  EXPECT_TRUE(broken[1]->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(broken[1]->activeSelf());
  EXPECT_FALSE(intact[1]->activeSelf()) << "a broken piece never comes back";
}

TEST_F(IrrigationTest, ItTurnsAFixedAnglePerPhysicsStep) {
  const eng::Quat before = arm->rotationMain->localRotation();
  Seconds(1.f);  // 50 steps
  // One degree for each of 50 steps. A turn made per frame would give 60 degrees, well outside the
  // tolerance.
  EXPECT_NEAR(eng::Quaternion::Angle(before, arm->rotationMain->localRotation()), 50.f, 1.5f);
}

TEST_F(IrrigationTest, UnknownNamesChangeNothing) {
  // Calls the handler directly with a name that no piece bears: the lookup must find nothing and
  // leave both lists as they are.
  arm->OnOptiCollider("NoSuchPiece");
  EXPECT_TRUE(intact[0]->activeSelf() && intact[1]->activeSelf());
  EXPECT_FALSE(broken[0]->activeSelf() || broken[1]->activeSelf());
}

// ---- train crossing ------------------------------------------------------------------------------

class TrainTest : public HazardFixture {
 protected:
  mc::TrainObstacie* crossing = nullptr;
  eng::SceneObject* red = nullptr;
  eng::SceneObject* green = nullptr;

  // The numbers give a cycle that is easy to follow: a wait of 2 s, then 40 units at 20 a second,
  // another 2 s. The train is a child of the crossing, so startAndEnd and X() are both in the
  // crossing's local space.
  void SetUp() override {
    eng::SceneObject* o = Make("Crossing");
    red = Make("Red", {}, o->transform());
    green = Make("Green", {}, o->transform());
    crossing = o->AddComponent<mc::TrainObstacie>();
    crossing->train = Make("Train", {-20, 0, 0}, o->transform())->transform();
    crossing->redLights = {red};
    crossing->greenLights = {green};
    crossing->speed = 20.f;
    crossing->delyTime = 2.f;
    crossing->startAndEnd = {-20, 20};
    crossing->trainLength = 6.f;
    Frames(1);
  }
  float X() const { return crossing->train->localPosition().x; }
};

TEST_F(TrainTest, WaitsGreenThenRunsRedAndIsPutBackAtTheEnd) {
  EXPECT_TRUE(green->activeSelf() && !red->activeSelf());
  Seconds(1.9f);
  // Compared exactly, since a waiting train must not creep at all.
  EXPECT_FLOAT_EQ(X(), -20.f);
  EXPECT_FALSE(crossing->moving);
  // It starts in 0.1 s and its front passes the road 1 s later.
  EXPECT_FALSE(crossing->Dangerous({0, 0, 0}, 0.f, 0.6f));
  EXPECT_TRUE(crossing->Dangerous({0, 0, 0}, 0.8f, 1.4f)) << "the look-ahead sees the train coming";
  Seconds(0.2f);
  EXPECT_TRUE(crossing->moving);
  EXPECT_TRUE(red->activeSelf() && !green->activeSelf());
  Seconds(2.1f);  // 40 units at 20 a second
  EXPECT_FLOAT_EQ(X(), -20.f) << "put back at once";
  EXPECT_FALSE(crossing->moving);
  EXPECT_TRUE(green->activeSelf() && !red->activeSelf());
  // About 0.2 s of the new 2 s wait has passed, so the next run begins well after this window
  // closes.
  EXPECT_FALSE(crossing->Dangerous({0, 0, 0}, 0.f, 1.f));
  Seconds(1.f);
  EXPECT_FLOAT_EQ(X(), -20.f) << "and waits its delay again";
}

// ---- plank bridge --------------------------------------------------------------------------------

class PlankTest : public HazardFixture {
 protected:
  mc::BridgeWoodScript* bridge = nullptr;
  std::vector<mc::Zone4Plank*> planks;

  // Lays three planks 2 apart along z and hands them to the bridge in that order, which is also
  // the order in which they drop. It appends to the planks member, so a second call needs that
  // list emptied first.
  void Build(bool bonus) {
    eng::SceneObject* o = Make("PlankBridge");
    for (int i = 0; i < 3; ++i) {
      eng::SceneObject* p = Make("Plank_" + std::to_string(i), {0, 0, 2.f * static_cast<float>(i)}, o->transform());
      p->tag = "Zone4Plank";
      p->AddComponent<eng::BoxCollider>()->isTrigger = true;
      planks.push_back(p->AddComponent<mc::Zone4Plank>());
    }
    bridge = o->AddComponent<mc::BridgeWoodScript>();
    for (auto* p : planks) bridge->planks.emplace_back(p);
    bridge->isBonus = bonus;
    Frames(1);
  }
  float Y(int i) const { return planks[static_cast<size_t>(i)]->transform()->localPosition().y; }
  bool Open(int i) const { return planks[static_cast<size_t>(i)]->col->enabled(); }
};

TEST_F(PlankTest, APlankDropsAndRisesWithItsTriggerOnlyWhileDown) {
  Build(false);
  EXPECT_FALSE(Open(0)) << "switched off at creation";
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(Y(0), 0.f);
  // Step through the first plank's drop and rise, noting when its trigger is on.
  float firstOpen = -1.f, lastOpen = -1.f, lowest = 0.f;
  // 2.5 s of frames, long enough for the first plank to go down, come back up and close its
  // trigger.
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    lowest = std::min(lowest, Y(0));
    if (Open(0)) {
      // The -1 marks a trigger not yet seen on, so the first open frame sets this once while
      // lastOpen moves on with every open frame.
      if (firstOpen < 0.f) firstOpen = static_cast<float>(f) / 60.f;
      lastOpen = static_cast<float>(f) / 60.f;
      EXPECT_LT(Y(0), -0.3f) << "open only while down";
    }
  }
  EXPECT_NEAR(lowest, mc::Zone4Plank::DownY, 0.01f);
  ASSERT_GE(firstOpen, 0.f) << "the dropped plank's trigger never came on";
  EXPECT_NEAR(lastOpen - firstOpen, 0.4f, 0.12f) << "from below -0.4 to 0.1 s into the rise";
  EXPECT_FALSE(Open(0));
  EXPECT_NEAR(Y(0), 0.f, 0.05f) << "back up";
  // From the first plank to the third there are two gaps of 0.1 s.
  EXPECT_NEAR(planks[2]->DropStartedAt() - planks[0]->DropStartedAt(), 0.2f, 0.02f)
      << "the planks after it follow 0.1 s apart";
}

TEST_F(PlankTest, TheLookAheadSeesTheNextWave) {
  Build(false);
  const eng::Vec3 onPlank = planks[1]->transform()->position();
  // The first wave starts about 3 s in, so a window ending at 2 s is clear, while one from 2.8 to
  // 3.5 s takes in the second plank's drop.
  EXPECT_FALSE(bridge->Dangerous(onPlank, 0.f, 2.f));
  EXPECT_TRUE(bridge->Dangerous(onPlank, 2.8f, 3.5f));
}

TEST_F(PlankTest, ABonusBridgeNeverMovesAndStopLoopRaisesEveryPlank) {
  Build(true);
  // Well past the 3 s or so after which an ordinary bridge sends its first wave.
  Seconds(5.f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Y(i), 0.f);
  EXPECT_FALSE(bridge->Dangerous(planks[0]->transform()->position(), 0.f, 10.f));

  PlankTest::TearDown();
  // Y() indexes this list from 0, so planks left in it would make the checks below read the bonus
  // bridge, which remains in the same world.
  planks.clear();
  Build(false);
  // Stops while the first plank is on its way down, so the message has to bring it back up and not
  // merely hold off the next wave.
  Seconds(3.2f);
  ASSERT_LT(Y(0), -0.1f);
  bridge->gameObject()->SendMessage("StopLoop");
  Seconds(1.5f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Y(i), 0.f, 1e-3f);
  // Longer than the wait before a first wave, so a bridge still cycling would have begun another.
  Seconds(4.f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Y(i), 0.f, 1e-3f) << "no more waves";
}

}  // namespace
}  // namespace hazard_test
