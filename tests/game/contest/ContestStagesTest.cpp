// Every contest stage of the catalogue is there and ready for four riders: four lanes side by
// side with their spawn points, a podium to park on and hazards on the road.
#include <gtest/gtest.h>

#include "engine/scene/Reflection.h"
#include "game/contest/ContestFinishModule.h"
#include "game/race/RiderMovement.h"
#include "tests/game/race/RaceFixture.h"

namespace {

class ContestStages : public race_test::RaceFixture {};

TEST_F(ContestStages, EachIsReadyForFourRidersAndItsPodium) {
  std::string text, err;
  ASSERT_TRUE(assets->ReadTextNow("StageLevelConfig", text, err)) << err;
  const eng::Json rows = eng::Json::parse(text, nullptr, false);
  int checked = 0;
  for (const eng::Json& row : rows) {
    if (row.value("stageType", "") != "Contest") continue;
    const std::string name = row.value("stageName", "");
    SCOPED_TRACE(name);
    mc::StageManager* stage = LoadStage(name);
    ASSERT_NE(nullptr, stage) << "in the catalogue without a template that loads";
    EXPECT_EQ(mc::StageType::Contest, stage->curType);
    ASSERT_EQ(4u, stage->CharaDatas().size());
    ASSERT_EQ(4u, stage->contestPoints.size());
    EXPECT_TRUE(stage->testStartCam) << "no opening camera";
    auto player = stage->GetPointsById(1);
    auto others = stage->GetPointsForAi();
    ASSERT_TRUE(player);
    ASSERT_EQ(3u, others.size());
    // The spawn points sit where their lanes start, one beside the other.
    for (auto& lane : others) {
      ASSERT_FALSE(lane->points->empty());
      EXPECT_LT(glm::length(mc::RiderMovement::Flat(lane->points->front()) - lane->spawnPoint), 0.01f);
      EXPECT_NEAR(player->spawnPoint.z, lane->spawnPoint.z, 2.f) << "lanes 1 and 2 are staggered by their offset";
      EXPECT_GE(std::abs(player->spawnPoint.x - lane->spawnPoint.x), 1.f);
    }
    auto* finish = stage->gameObject()->GetComponentInChildren<mc::ContestFinishModule>(true);
    ASSERT_NE(nullptr, finish);
    EXPECT_EQ(4u, finish->endPoints.size());
    EXPECT_TRUE(finish->finishCamera && finish->championCam && finish->effectObj);
    eng::Transform* hazards = stage->transform()->Find("Hazards");
    ASSERT_NE(nullptr, hazards);
    EXPECT_GE(hazards->children().size(), 3u);
    world.Destroy(stage->gameObject());
    Frames(1);
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

}  // namespace
