// Every normal and bonus stage the shipped catalogue can choose, ridden in the real game by the
// autoplay rider: it reaches the finish and is paid, on the first stages it never crashes, and
// every crossing, car lane and plank bridge it passed has stopped. A finger held from start to
// finish instead crashes into the first hazard of a hazard stage.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/StageRide.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/hazards/BridgeWoodScript.h"
#include "game/hazards/CarLane.h"
#include "game/hazards/WalkerSpawner.h"
#include "game/race/BattleManager.h"

namespace {

// The numbered stage, 0 for the first stage and bonus stages.
int Number(const std::string& stage) { return std::isdigit(static_cast<unsigned char>(stage[0])) ? std::stoi(stage) : 0; }

class CatalogueRide : public ::testing::TestWithParam<std::string> {};

// The stage's spawners that still run: each stops when the rider has passed it ("StopLoop" from
// its trigger behind the hazard).
std::vector<std::string> StillRunning(const eng::SceneObject* stage) {
  std::vector<std::string> running;
  const eng::Transform* hazards = stage ? stage->transform()->Find("Hazards") : nullptr;
  for (int i = 0; hazards && i < hazards->childCount(); ++i) {
    const eng::SceneObject* h = hazards->GetChild(i)->gameObject();
    const auto* walkers = h->GetComponent<mc::WalkerSpawner>();
    const auto* lane = h->GetComponent<mc::CarLane>();
    const auto* planks = h->GetComponent<mc::BridgeWoodScript>();
    if ((walkers && walkers->loop) || (lane && lane->loop) || (planks && planks->loop)) running.push_back(h->name);
  }
  return running;
}

TEST(CatalogueRideList, CoversEveryZoneWithNumberedAndBonusStages) {
  const std::vector<std::string> stages = app::StageRide::CatalogueStages();
  int numbered = 0, bonus = 0;
  for (const std::string& s : stages) {
    numbered += Number(s) > 0 ? 1 : 0;
    bonus += s.starts_with("Bonus_") ? 1 : 0;
  }
  EXPECT_EQ(numbered, 24);
  EXPECT_GE(bonus, 5) << "one or more bonus stages per zone";
}

TEST_P(CatalogueRide, TheAutoplayRiderFinishes) {
  const std::string stage = GetParam();
  app::StageRide ride;
  ASSERT_TRUE(ride.Boot() && ride.BringIn(stage)) << stage << " never came in";
  const app::RideResult r = ride.Ride(app::RideFinger::Autoplay);
  ASSERT_TRUE(r.ready) << stage << " never came in";
  EXPECT_EQ(std::vector<std::string>{}, StillRunning(ride.battle()->curStage.get()))
      << "hazards the rider passed still run";
  EXPECT_TRUE(r.finished) << stage << (r.lost ? ": lost" : ": stuck") << " after " << r.seconds << " s, "
                          << r.crashes << " crashes";
  EXPECT_GT(r.money, 0) << "the finish paid nothing";
  if (Number(stage) <= 4) {
    EXPECT_EQ(r.crashes, 0) << "the first stages are ridden without a crash";
  }
}

// The stages are read while the tests are listed, so each is a test of its own (ctest runs them
// in parallel).
INSTANTIATE_TEST_SUITE_P(Shipped, CatalogueRide, ::testing::ValuesIn(app::StageRide::CatalogueStages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Stages whose first hazard holds the road when a held finger gets there: a lifting bridge that
// is up, a wrecking ball hanging low until it lifts.
class HeldFinger : public ::testing::TestWithParam<std::string> {};

TEST_P(HeldFinger, CrashesOnTheFirstHazard) {
  const app::RideResult r = app::StageRide::RideOnce(GetParam(), app::RideFinger::Held);
  ASSERT_TRUE(r.ready);
  ASSERT_GT(r.hazards, 0);
  EXPECT_GT(r.crashes, 0);
  EXPECT_EQ(r.firstHitHazard, 0) << "the first crash was not at the first hazard";
}

INSTANTIATE_TEST_SUITE_P(Shipped, HeldFinger, ::testing::Values("10_Harbor", "21_Snow"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
