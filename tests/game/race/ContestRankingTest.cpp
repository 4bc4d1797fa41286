// A contest race's finishing order and who it puts out: the player crosses the line at a given
// place among the riders of race 1, 2 or 3 (the computer riders ahead of it cross first), and
// the order is completed for the result screen with the ones still riding.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "game/race/ContestRanking.h"
#include "game/race/RaceHooks.h"

namespace {

struct RankingCase {
  int race;
  int playerPlace;              // the player's place when it crossed
  bool playerQualifies;
  std::vector<int> aiOutRanks;  // the computer riders put out, by rank
};

class ContestRankingTable : public ::testing::TestWithParam<RankingCase> {
 protected:
  eng::World world;  // the hooks belong to a world
};

TEST_P(ContestRankingTable, QualifyingPlacesOfEachRace) {
  const RankingCase& c = GetParam();
  // Race r has 5 - r riders: the player and 4 - r computer riders.
  auto player = std::make_shared<mc::CharaPointRegister>(1, true);
  std::vector<std::shared_ptr<mc::CharaPointRegister>> ais;
  for (int k = 0; k < 4 - c.race; ++k) ais.push_back(std::make_shared<mc::CharaPointRegister>(k == 0 ? 0 : k + 1, true));
  std::vector<int> out;
  mc::RaceHooks::Get().aiCharaDataList = [&] {
    std::vector<mc::RaceHooks::AiRider> list;
    for (auto& d : ais) list.push_back({d, [&out, d] { out.push_back(d->rank); }});
    return list;
  };
  mc::ContestRanking::Order order;
  mc::ContestRanking ranking(order);
  for (int k = 0; k < c.playerPlace - 1; ++k) EXPECT_EQ(k + 1, ranking.Take(ais[static_cast<size_t>(k)]));
  EXPECT_EQ(c.playerPlace, ranking.Take(player));
  EXPECT_EQ(c.playerQualifies, mc::ContestRanking::Qualifies(player->rank, c.race));
  const auto& full = ranking.Complete(c.race);
  ASSERT_EQ(static_cast<size_t>(5 - c.race), full.size());
  for (size_t k = 0; k < full.size(); ++k) EXPECT_EQ(static_cast<int>(k) + 1, full[k]->rank);
  EXPECT_EQ(c.aiOutRanks, out);
  // Everyone put out is past the qualifying places, everyone kept within them.
  for (const auto& lane : full)
    EXPECT_EQ(mc::ContestRanking::Qualifies(lane->rank, c.race), lane->rank <= 4 - c.race);
}

INSTANTIATE_TEST_SUITE_P(
    Races, ContestRankingTable,
    ::testing::Values(RankingCase{1, 1, true, {4}}, RankingCase{1, 3, true, {4}}, RankingCase{1, 4, false, {}},
                      RankingCase{2, 1, true, {3}}, RankingCase{2, 2, true, {3}},
                      RankingCase{2, 3, false, {}}, RankingCase{3, 1, true, {2}},
                      RankingCase{3, 2, false, {}}));

TEST(ContestRanking, AFullOrderIsAnsweredAsItIs) {
  eng::World world;
  int asked = 0;
  mc::RaceHooks::Get().aiCharaDataList = [&] {
    ++asked;
    return std::vector<mc::RaceHooks::AiRider>{};
  };
  mc::ContestRanking::Order order;
  mc::ContestRanking ranking(order);
  for (int id = 0; id < 4; ++id) ranking.Take(std::make_shared<mc::CharaPointRegister>(id, true));
  EXPECT_EQ(4u, ranking.Complete(1).size());
  EXPECT_EQ(0, asked);
}

}  // namespace
