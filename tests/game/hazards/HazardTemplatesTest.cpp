// The shipped hazard templates on the real assets: each one loads and runs without an error, the
// lifting bridge goes through a whole cycle on its own animation's events, and the car lane seats
// a driver in each car.
#include <string>

#include "game/hazards/CarLane.h"
#include "game/hazards/ObstacleBridge.h"
#include "game/race/HazardProbes.h"
#include "game/race/PrefabsManager.h"
#include "tests/game/race/RaceFixture.h"

namespace {

// Instantiates shipped templates by key in the race fixture's world and steps them, judging them
// by the log, by the look-ahead probes they register and by the state of their components. An
// instance is checked for null first and then given frames to run before its state is read.
class HazardTemplates : public race_test::RaceFixture {
 protected:
  int Errors() const {
    int n = 0;
    for (const auto& l : logs.Lines())
      if (l.level == eng::LogLevel::Error) ++n;
    return n;
  }
};

TEST_F(HazardTemplates, EachLoadsRunsAndOffersItsProbe) {
  for (const char* key : {"CrossWalk_01", "AnimalCrossing_01", "BallCrossing_01", "CarLane_01", "LiftBridge_01",
                          "WreckingBall_Pendulum", "WreckingBall_Rotate", "WreckingBall_PingPong",
                          "WreckingBall_UpDown", "IrrigationArm_01", "TrainCrossing_01", "PlankBridge_06"}) {
    SCOPED_TRACE(key);
    // Counted afresh for each key, since earlier instances stay in the world and keep their
    // probes; a new template must add exactly one.
    const size_t probesBefore = mc::HazardProbes::Of(&world).size();
    eng::SceneObject* o = Instance(key);
    ASSERT_NE(o, nullptr);
    Frames(300);
    EXPECT_EQ(Errors(), 0);
    for (const auto& l : logs.Lines())
      if (l.level == eng::LogLevel::Error) ADD_FAILURE() << l.text;
    // Without this, one template's errors would be counted again for every key after it.
    logs.Clear();
    EXPECT_EQ(mc::HazardProbes::Of(&world).size(), probesBefore + 1) << "no look-ahead probe";
  }
}

TEST_F(HazardTemplates, TheLiftBridgeCyclesOnItsAnimationEvents) {
  eng::SceneObject* o = Instance("LiftBridge_01");
  ASSERT_NE(o, nullptr);
  auto* bridge = o->GetComponent<mc::ObstacleBridge>();
  eng::Transform* barrier = o->transform()->Find("Barrier");
  ASSERT_TRUE(bridge && barrier);
  bool sawRaised = false, sawSafeAgain = false;
  int dangerFrames = 0;
  for (int f = 0; f < 60 * 12; ++f) {
    Frames(1);
    // Counts danger frames in a row and falls back to 0 when the state changes, so the barrier is
    // checked from the third frame of each raised spell.
    dangerFrames = bridge->_state == mc::BridgeState::isDanger ? dangerFrames + 1 : 0;
    if (dangerFrames > 0) sawRaised = true;
    // The animator takes the trigger on its next pass.
    if (dangerFrames > 2) {
      EXPECT_TRUE(barrier->gameObject()->activeSelf()) << "the raised bridge must be deadly";
    }
    if (sawRaised && bridge->_state == mc::BridgeState::isSafe) sawSafeAgain = true;
  }
  EXPECT_TRUE(sawRaised);
  EXPECT_TRUE(sawSafeAgain) << "\"DownOver\" never arrived";
}

TEST_F(HazardTemplates, EveryCarHasADriver) {
  auto* prefabs = world.CreateObject("Prefabs")->AddComponent<mc::PrefabsManager>();
  std::string err;
  // The template comes back const while the list holds plain pointers, hence the cast. The list is
  // filled before the lane is created and stepped.
  prefabs->carDrivers = {const_cast<eng::SceneObject*>(assets->TemplateNow("CarDriver_01", err))};
  ASSERT_TRUE(prefabs->carDrivers[0]) << err;
  eng::SceneObject* o = Instance("CarLane_01");
  ASSERT_NE(o, nullptr);
  Frames(2);
  auto* lane = o->GetComponent<mc::CarLane>();
  // An empty lane would let the loop below pass without checking a single car.
  ASSERT_FALSE(lane->carList.empty());
  for (auto& car : lane->carList) EXPECT_TRUE(car->carDriver) << "the lane's cars drive themselves";
}

}  // namespace
