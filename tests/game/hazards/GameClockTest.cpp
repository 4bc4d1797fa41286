// The hazards keep the game clock: slow motion (the clock's logic scale) slows each kind by the
// same share as the rider, and a pause of the clock holds it.
#include <functional>
#include <string>

#include "HazardFixture.h"
#include "engine/scene/Time.h"
#include "game/hazards/CarEnemy.h"
#include "game/hazards/CarLane.h"
#include "game/hazards/NPCchara.h"
#include "game/hazards/ObstacleBridge.h"
#include "game/hazards/ObstacleWreckingBall.h"
#include "game/hazards/TrainObstacie.h"

namespace hazard_test {
namespace {

// Measures how far a hazard gets in two seconds under different clock settings. Each builder sets
// up one kind of hazard, runs a frame and returns a closure that reads its progress, so the test
// can treat positions and countdowns alike. Only the difference between two readings counts, which
// cancels whatever the hazard did in its first frame. The closures hold raw pointers into the
// world, so they are good only while their hazard exists.
class GameClockTest : public HazardFixture {
 public:
  // Builds one hazard and answers how far it has come: a distance travelled or a countdown run.
  using Progress = std::function<float()>;

  Progress Walker() {
    eng::SceneObject* o = Make("Walker");
    auto* body = o->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    auto* npc = o->AddComponent<mc::NPCchara>();
    Frames(1);
    // The walk is 40 units at 2 a second, or 20 s, so the walker is still on its way when the
    // measurement ends.
    npc->SetData({-20, 0, 0}, {20, 0, 0}, 2.f);
    return [o] { return o->transform()->position().x + 20.f; };
  }
  Progress Car() {
    eng::SceneObject* car = Make("Car");
    // The prefab sleeps, so the car that is measured is the lane's own copy.
    car->SetActive(false);
    car->AddComponent<mc::CarEnemy>()->driverPoint = Make("DriverPoint", {}, car->transform())->transform();
    eng::SceneObject* o = Make("Lane");
    auto* lane = o->AddComponent<mc::CarLane>();
    lane->carPrefab = car;
    lane->maxCar = 1;
    lane->speed = 6.f;
    lane->startPoint = Make("Start", {}, o->transform())->transform();
    lane->endPoint = Make("End", {100, 0, 0}, o->transform())->transform();
    // The closure indexes carList[0] without a check, so the lane needs this frame to put its one
    // car there before the first reading.
    Frames(1);
    return [lane] { return lane->carList[0]->transform()->localPosition().x; };
  }
  Progress Bridge() {
    eng::SceneObject* o = Make("Bridge");
    auto* bridge = o->AddComponent<mc::ObstacleBridge>();
    bridge->interval = 10.f;
    Frames(1);
    // The timer counts down, so progress is the part of the 10 s already used up; the interval is
    // long enough that it does not run out during a measurement.
    return [bridge] { return 10.f - bridge->timer; };
  }
  Progress Train() {
    eng::SceneObject* o = Make("Crossing");
    auto* crossing = o->AddComponent<mc::TrainObstacie>();
    crossing->train = Make("Train", {-50, 0, 0}, o->transform())->transform();
    crossing->speed = 10.f;
    crossing->delyTime = 0.f;
    crossing->startAndEnd = {-50, 50};
    Frames(1);
    return [crossing] { return crossing->train->localPosition().x + 50.f; };
  }
  Progress HangingBall() {
    eng::SceneObject* o = Make("Ball");
    auto* ball = o->AddComponent<mc::ObstacleWreckingBall>();
    ball->turn = Make("Turn", {}, o->transform())->transform();
    ball->obstacleType = mc::ObstacleType::UpDown;
    ball->RotateDireType = mc::RotateDirection::Up;
    ball->timer = 10.f;
    Frames(1);
    return [ball] { return 10.f - ball->timer; };
  }
};

TEST_F(GameClockTest, SlowMotionSlowsEveryKindByItsShareAndAPauseHoldsIt) {
  struct Kind {
    const char* name;
    Progress (GameClockTest::*build)();
    float perSecond;  // progress in a second of the clock
  } kinds[] = {{"walker", &GameClockTest::Walker, 2.f},     {"car", &GameClockTest::Car, 6.f},
               {"bridge", &GameClockTest::Bridge, 1.f},     {"train", &GameClockTest::Train, 10.f},
               {"hanging ball", &GameClockTest::HangingBall, 1.f}};
  struct Clock {
    float logic, pause;
  } clocks[] = {{1.f, 1.f}, {0.5f, 1.f}, {0.25f, 1.f}, {1.f, 0.f}};
  mc::TimeManager* clock = mc::TimeManager::Instance();
  for (const Kind& k : kinds) {
    for (const Clock& c : clocks) {
      SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(c.logic) + " x " + std::to_string(c.pause));
      // The clock is shared by all rounds, and the last round of each kind leaves it paused. It
      // must run at full speed again before the builder ticks its first frame.
      clock->SetLogicTimeScale(1.f);
      clock->SetTimeScale(1.f);
      const Progress progress = (this->*k.build)();
      const float before = progress();
      // A pause stops the engine's clock too, as the race flow's pause does.
      clock->SetLogicTimeScale(c.logic);
      clock->SetTimeScale(c.pause);
      eng::Time::SetTimeScale(c.pause);
      Seconds(2.f);
      eng::Time::SetTimeScale(1.f);
      // The train at logic scale 0.25 should cover 10 * 2 * 0.25 = 5 units, give or take 0.5;
      // paused, the expected progress is 0. The tolerance is 0.05 s of each kind's own pace, about
      // three frames.
      EXPECT_NEAR(k.perSecond * 2.f * c.logic * c.pause, progress() - before, 0.05f * k.perSecond);
    }
  }
  clock->SetLogicTimeScale(1.f);
  clock->SetTimeScale(1.f);
}

}  // namespace
}  // namespace hazard_test
