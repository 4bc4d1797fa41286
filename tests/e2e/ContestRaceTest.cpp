// A contest on the shipped content, the game side of it: the contest stage loads with its three
// computer riders beside the player, the countdown runs 3-2-1-0 and only then do they ride and
// the race start, a race is ridden to the podium and ranked, the riders the ranking put out are
// gone from the next race, a crash of the player's rider only costs time, a player in last place
// is out, and leaving the mode takes the riders away.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GameBoot.h"
#include "engine/scene/World.h"
#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/HomePanelManager.h"
#include "tests/e2e/ContestPlay.h"

namespace {

constexpr int kSecond = 60;

mc::HomePanelManager* Home() { return mc::GameManager::Instance()->GetManager<mc::HomePanelManager>(); }

class ContestRace : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(play.WaitForFirstStage()) << "no first stage";
    ASSERT_TRUE(play.EnterContest()) << "no contest stage ready for its riders";
  }
  e2e::GameBoot game;
  e2e::ContestPlay play{game};
};

TEST_F(ContestRace, ThreeRidersWaitBesideThePlayerUntilTheCountdownEnds) {
  const auto riders = play.Riders();
  ASSERT_EQ(3u, riders.size());
  std::set<int> lanes;
  for (mc::AiBase* ai : riders) {
    ASSERT_TRUE(ai->pointData);
    lanes.insert(ai->pointData->id);
    EXPECT_FALSE(ai->pointData->name.empty()) << "a rider without a name label";
    EXPECT_TRUE(ai->moto) << "a rider without a motorbike";
    // Side by side with the player: on the start line, beside lane 1.
    EXPECT_NEAR(ai->transform()->position().z, play.rider->transform()->position().z, 2.5f);
    EXPECT_GT(std::abs(ai->transform()->position().x - play.rider->transform()->position().x), 0.5f);
  }
  EXPECT_EQ((std::set<int>{0, 2, 3}), lanes);
  ASSERT_TRUE(play.rider->contestCharaData);
  EXPECT_EQ(1, play.rider->contestCharaData->id);

  // Standing at the line, nobody moves and nothing has started.
  std::vector<float> z0;
  for (mc::AiBase* ai : riders) z0.push_back(ai->transform()->position().z);
  game.RunUntil([] { return false; }, 2 * kSecond);
  for (size_t i = 0; i < riders.size(); ++i) EXPECT_FLOAT_EQ(z0[i], riders[i]->transform()->position().z);
  EXPECT_EQ(0, play.starts);

  // What each step of the countdown finds: still nobody moving and no race, until after "0".
  struct Step {
    int n;
    bool started, riding;
    float moved;
  };
  std::vector<Step> seen;
  Home()->RaceTickEvent.Subscribe(&seen, [&](int n) {
    float moved = 0.f;
    for (size_t i = 0; i < riders.size(); ++i) moved = std::max(moved, riders[i]->transform()->position().z - z0[i]);
    seen.push_back({n, play.starts > 0, play.ais->isStart, moved});
  });
  ASSERT_TRUE(play.HoldThroughCountdown()) << "the countdown's end started nothing";
  Home()->RaceTickEvent.Unsubscribe(&seen);
  ASSERT_EQ(4u, seen.size());
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(3 - k, seen[static_cast<size_t>(k)].n);
    EXPECT_FALSE(seen[static_cast<size_t>(k)].started) << "the race started before the step " << seen[k].n;
    EXPECT_FALSE(seen[static_cast<size_t>(k)].riding);
    EXPECT_FLOAT_EQ(0.f, seen[static_cast<size_t>(k)].moved);
  }
  EXPECT_EQ(1, play.starts);
  EXPECT_TRUE(play.ais->isStart);

  // Two seconds later every rider is on its way up its lane, and so is the player.
  const float playerZ = play.rider->transform()->position().z;
  game.RunUntil([] { return false; }, 2 * kSecond);
  for (size_t i = 0; i < riders.size(); ++i) {
    EXPECT_GT(riders[i]->transform()->position().z, z0[i] + 5.f);
    EXPECT_TRUE(riders[i]->chara) << "a motorbike without its driver";
  }
  EXPECT_GT(play.rider->transform()->position().z, playerZ + 5.f);
}

TEST_F(ContestRace, ARaceIsRankedAndTheRidersPutOutAreGoneFromTheNext) {
  ASSERT_TRUE(play.HoldThroughCountdown());
  ASSERT_TRUE(play.RideToTheEnd()) << "the race did not end";
  const auto& order = play.battle->GetRankingData();
  ASSERT_EQ(4u, order.size());
  std::set<int> ranks;
  for (const auto& lane : order) ranks.insert(lane->rank);
  EXPECT_EQ((std::set<int>{1, 2, 3, 4}), ranks);
  // Race 1 keeps three of the four: the fourth place is out.
  int out = 0;
  for (mc::AiBase* ai : play.Riders()) {
    EXPECT_EQ(ai->pointData->rank > 3, ai->losed) << "rank " << ai->pointData->rank;
    out += ai->losed ? 1 : 0;
  }
  const int playerRank = play.rider->contestCharaData->rank;
  EXPECT_EQ(playerRank > 3 ? 0 : 1, out);
  EXPECT_EQ(playerRank <= 3 ? 1 : 0, play.finishes) << "a qualified player wins the race";

  // The next race, as the contest result screen starts it.
  play.NextRace();
  ASSERT_TRUE(play.WaitForContestStage());
  EXPECT_EQ(2, play.battle->CurRace());
  const auto next = play.Riders();
  EXPECT_EQ(static_cast<size_t>(3 - out), next.size());
  for (mc::AiBase* ai : next) {
    EXPECT_FALSE(ai->losed);
    EXPECT_FALSE(ai->isFinish);
    EXPECT_TRUE(ai->gameObject()->activeInHierarchy());
    EXPECT_NEAR(ai->pointData->spawnPoint.z, ai->transform()->position().z, 0.5f) << "back on the start line";
  }
  ASSERT_EQ(static_cast<size_t>(out), play.ais->losedAi.size());
  for (auto& gone : play.ais->losedAi) EXPECT_FALSE(gone->gameObject()->activeInHierarchy()) << "still shown";
  EXPECT_EQ(3u, play.ais->GetAiCharaDataList().size()) << "the eliminated are still listed";
  ASSERT_TRUE(play.HoldThroughCountdown()) << "race 2 did not start";
  ASSERT_TRUE(play.RideToTheEnd()) << "race 2 did not end";
  EXPECT_EQ(4u, play.battle->GetRankingData().size()) << "the ranking lists everybody of the contest";
}

TEST_F(ContestRace, APlayerCrashRespawnsAndTheRaceGoesOn) {
  ASSERT_TRUE(play.HoldThroughCountdown());
  game.RunUntil([] { return false; }, kSecond);
  // A parked car on the player's lane, a few metres ahead.
  std::string err;
  const eng::SceneObject* proto = game.assets->TemplateNow("Car_01", err);
  ASSERT_NE(nullptr, proto) << err;
  eng::Transform* t = play.rider->transform();
  eng::SceneObject* car = game.world.Instantiate(proto);
  car->transform()->SetPosition(t->position() + t->forward() * 6.f);
  ASSERT_TRUE(game.RunUntil([&] { return !play.rider->life; }, 3 * kSecond)) << "rode through the car";
  const int lostAt = play.rider->moveIndex;
  game.world.Destroy(car);
  ASSERT_TRUE(game.RunUntil([&] { return play.rider->life; }, 3 * kSecond)) << "no respawn";
  EXPECT_EQ(0, play.overs) << "a crash ends no contest race";
  EXPECT_LE(play.rider->moveIndex, lostAt) << "respawned behind the crash";
  ASSERT_TRUE(play.RideToTheEnd());
  EXPECT_EQ(4u, play.battle->GetRankingData().size());
}

TEST_F(ContestRace, APlayerInLastPlaceIsOutAndTheRaceIsLost) {
  ASSERT_TRUE(play.HoldThroughCountdown());
  // The player waits at the line until every computer rider is through the finish.
  game.Release();
  ASSERT_TRUE(game.RunUntil(
      [&] {
        for (mc::AiBase* ai : play.Riders())
          if (!ai->isFinish) return false;
        return true;
      },
      90 * kSecond));
  ASSERT_TRUE(play.RideToTheEnd());
  EXPECT_EQ(1, play.overs);
  EXPECT_EQ(0, play.finishes);
  EXPECT_FALSE(play.battle->isWin);
  EXPECT_EQ(4, play.rider->contestCharaData->rank);
  play.battle->GetRankingData();
  for (mc::AiBase* ai : play.Riders()) EXPECT_FALSE(ai->losed) << "rank " << ai->pointData->rank << " qualified";
}

TEST_F(ContestRace, LeavingTheModeTakesTheRidersAwayAndTheNextContestHasFreshOnes) {
  ASSERT_TRUE(play.HoldThroughCountdown());
  game.RunUntil([] { return false; }, 3 * kSecond);
  std::vector<eng::Ref<mc::AiBase>> old;
  for (mc::AiBase* ai : play.Riders()) old.emplace_back(ai);
  // Half-way through, back to the normal mode.
  const eng::Ref<eng::SceneObject> contestStage = play.battle->curStage;  // null once gone
  play.battle->ChangeGameMode(mc::StageType::Normal);
  ASSERT_TRUE(game.RunUntil([&] { return play.battle->curStage.get() != contestStage.get() && play.battle->CurStage(); },
                            5 * kSecond));
  EXPECT_EQ(mc::StageType::Normal, play.battle->stageType);
  game.Frame();
  EXPECT_TRUE(play.ais->ais.empty());
  EXPECT_FALSE(play.ais->isStart);
  for (auto& ai : old) EXPECT_FALSE(ai) << "a rider of the left contest is still there";
  // A new contest: three riders again, waiting at the line for their countdown.
  ASSERT_TRUE(play.EnterContest());
  ASSERT_EQ(3u, play.Riders().size());
  EXPECT_FALSE(play.ais->isStart);
  std::vector<float> z0;
  for (mc::AiBase* ai : play.Riders()) z0.push_back(ai->transform()->position().z);
  game.RunUntil([] { return false; }, kSecond);
  for (size_t i = 0; i < z0.size(); ++i) EXPECT_FLOAT_EQ(z0[i], play.Riders()[i]->transform()->position().z);
}

}  // namespace
