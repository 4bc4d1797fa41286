// A contest as a player meets it, on the shipped content and through the screens: the contest is
// offered when level 6 is reached, the mode bar's button enters it, the countdown starts the
// race, the races follow one another through the result screen until the contest is over, the
// trophies and the champion's bonus are kept on disk, the leaderboard shows the player in its
// place and starts the next contest. Then the ways a contest is lost or left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/scene/Format.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/RandomNameConfigContainer.h"
#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerManager.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/PlayerSaveDataJson.h"
#include "game/screens/HomePanel.h"
#include "game/screens/HomePanelManager.h"
#include "game/screens/HomeTopBarPanel.h"
#include "game/screens/ModeChangePanel.h"
#include "game/screens/ModeUnlockPanel.h"
#include "game/screens/RaceListItem.h"
#include "game/screens/RaceRankingItem.h"
#include "game/screens/RaceRankingPanel.h"
#include "game/screens/ResultPanel.h"
#include "game/screens/SettlementRacePanel.h"
#include "game/ui/OpenClosePanel.h"
#include "tests/e2e/ContestPlay.h"
#include "tests/e2e/PlayerView.h"

namespace {

using e2e::Tap;
using e2e::Visible;

constexpr int kSecond = 60;

mc::PlayerManager* Player() { return mc::GameManager::Instance()->GetManager<mc::PlayerManager>(); }
const mc::PlayerSaveData& Save() { return Player()->Player(); }

mc::ModeChangePanel* ModeBar(mc::HomePanel* home) {
  return home && home->m_LeftBar ? home->m_LeftBar->GetComponent<mc::ModeChangePanel>() : nullptr;
}

bool IsOpen(const eng::Ref<mc::OpenClosePanel>& p) { return p && p->IsOpen; }

// What the result screen showed after one race.
struct RaceResult {
  int race = 0;
  int rank = 0;
  bool won = false;
};

class ContestFlow : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::unique_ptr<e2e::GameBoot> game;
  std::unique_ptr<e2e::ContestPlay> play;

  void TearDown() override { Leave(); }

  // A player of `level` with this much money and trophies, as an earlier run saved them.
  static mc::PlayerSaveData Record(int level, int money, int trophies, int raceLevel, bool offered) {
    mc::PlayerSaveData r = mc::PlayerSaveData::FirstStart();
    r.Level = level;
    // As the level-ups that led there left them (a bonus stage when BonusStage is 0).
    r.StageLevel = level - 1;
    r.BonusStage = r.StageLevel % 5;
    r.Moneys = money;
    r.totalTrophy = trophies;
    r.RaceLevel = raceLevel;
    r.contestUnLock = offered;
    return r;
  }

  void Boot() {
    game = std::make_unique<e2e::GameBoot>(dir.Str());
    play = std::make_unique<e2e::ContestPlay>(*game);
    ASSERT_TRUE(game->Start());
    ASSERT_TRUE(play->WaitForFirstStage()) << "no first stage";
    ASSERT_TRUE(play->WaitForHome()) << "no home screen";
  }

  // Ends the running game; `quit` as the window's close does, otherwise as a killed process.
  void Leave(bool quit = true) {
    if (game && quit) game->world.SendQuit();
    play.reset();
    game.reset();
  }

  // Rides a normal race with the autoplay rider and takes the plain payout, back to the home screen.
  void RideANormalRace() {
    const int level = Save().Level;
    const eng::Ref<eng::SceneObject> stage = play->battle->curStage;  // null once gone
    ASSERT_TRUE(play->RideToTheEnd(90)) << "the normal race did not end";
    ASSERT_EQ(1, play->finishes) << "the autoplay rider lost level " << level;
    mc::ResultPanel* result = nullptr;
    ASSERT_TRUE(game->RunUntil(
        [&] {
          result = game->world.FindObjectOfType<mc::ResultPanel>();
          return result && Visible(result->noThanksBtn.get());
        },
        10 * kSecond));
    Tap(*game, result->noThanksBtn.get());
    ASSERT_TRUE(game->RunUntil(
        [&] { return Save().Level == level + 1 && play->battle->curStage.get() != stage.get(); }, 10 * kSecond));
    ASSERT_TRUE(play->WaitForHome());
  }

  // The rows of the result screen: one per rider of the contest, in ranking order, the cross on
  // every place that does not qualify in `race`, the player's row at the player's rank.
  void ExpectRows(const mc::SettlementRacePanel& screen, int race, int playerRank) {
    const auto& rows = screen.Rows();
    ASSERT_EQ(4u, rows.size()) << "race " << race;
    for (size_t i = 0; i < rows.size(); ++i) {
      const int rank = static_cast<int>(i) + 1;
      ASSERT_TRUE(rows[i]);
      EXPECT_EQ(eng::Format("#{0}", rank), rows[i]->NumberLabel->text) << "race " << race;
      EXPECT_EQ(rank > 4 - race, Visible(rows[i]->numberFork.get())) << "race " << race << " rank " << rank;
      EXPECT_EQ(rank == playerRank, rows[i]->playerName != nullptr) << "race " << race << " rank " << rank;
      EXPECT_EQ(race == 3, Visible(rows[i]->FinalObj.get()));
    }
  }

  // The leaderboard's rows: consecutive places, the player's row at its place among the
  // computer entries with its trophies.
  void ExpectBoard(const mc::RaceRankingPanel& board, int trophies) {
    const auto& rows = board.Rows();
    auto* names = mc::ConfigManager::Instance()->GetContainer<mc::RandomNameConfigContainer>();
    ASSERT_NE(nullptr, names);
    int above = 0;
    for (const mc::RankData& entry : names->GetRankDatas()) above += entry.score > trophies ? 1 : 0;
    int players = 0, prev = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const bool mine = Visible(rows[i]->playerInfoObj.get());
      const std::string& label = mine ? rows[i]->pRankLabel->text : rows[i]->rankLabel->text;
      ASSERT_EQ('#', label.at(0));
      const int rank = std::stoi(label.substr(1));
      if (i > 0) {
        EXPECT_EQ(prev + 1, rank) << "row " << i;
      }
      prev = rank;
      if (!mine) continue;
      ++players;
      EXPECT_EQ(above + 1, rank) << "the player's place on the board";
      EXPECT_EQ(std::to_string(trophies), rows[i]->scoreLabel->text);
    }
    EXPECT_EQ(1, players);
  }
};

TEST_F(ContestFlow, FromTheOfferThroughTheRacesToTheNextContest) {
  ASSERT_TRUE(e2e::WriteSave(dir.Str(), Record(5, 500, 0, 1, false)));
  ASSERT_NO_FATAL_FAILURE(Boot());
  mc::HomePanel* home = play->Home();
  ASSERT_TRUE(home);
  EXPECT_FALSE(IsOpen(home->m_LeftBar)) << "no mode bar before level 6";
  EXPECT_FALSE(IsOpen(home->ModeUnLockPanel));

  // Level 5 is won: level 6 offers the contest, once, and the mode bar has its button.
  ASSERT_NO_FATAL_FAILURE(RideANormalRace());
  home = play->Home();
  ASSERT_EQ(mc::HomePanel::MODE_BAR_LEVEL, Save().Level);
  ASSERT_TRUE(IsOpen(home->ModeUnLockPanel)) << "the contest was not offered";
  EXPECT_TRUE(Save().contestUnLock);
  mc::ModeChangePanel* bar = ModeBar(home);
  ASSERT_TRUE(IsOpen(home->m_LeftBar) && bar);
  EXPECT_TRUE(Visible(bar->ContestModeBtn()));
  EXPECT_FALSE(Visible(bar->NormalModeBtn()));
  Tap(*game, home->ModeUnLockPanel->GetComponent<mc::ModeUnlockPanel>()->closeBtn.get());
  ASSERT_TRUE(game->RunUntil([&] { return !IsOpen(home->ModeUnLockPanel); }, kSecond));

  const int money = Save().Moneys;
  const int raceNum = Save().raceNum;
  ASSERT_TRUE(play->EnterByTheModeBar()) << "the mode bar's button brought no contest";
  home = play->Home();
  ASSERT_TRUE(home);
  EXPECT_TRUE(Visible(home->TopPanel()->raceModeNode.get()));
  EXPECT_EQ("竞赛 1/3", home->TopPanel()->RaceDisplayLabel->text);
  EXPECT_TRUE(Visible(ModeBar(home)->NormalModeBtn())) << "the way back to the normal mode";
  EXPECT_EQ(mc::StageType::Contest,
            mc::GameManager::Instance()->GetManager<mc::HomePanelManager>()->curStageType);
  ASSERT_EQ(3u, play->Riders().size());

  // The countdown: every step finds the riders standing and no race; the race starts after "0".
  struct Step {
    int n;
    bool started;
  };
  std::vector<Step> seen;
  const int starts = play->starts;  // the normal race's start is among them
  std::vector<float> z0;
  for (mc::AiBase* ai : play->Riders()) z0.push_back(ai->transform()->position().z);
  auto* events = mc::GameManager::Instance()->GetManager<mc::HomePanelManager>();
  events->RaceTickEvent.Subscribe(&seen, [&](int n) {
    bool moved = false;
    const auto riders = play->Riders();
    for (size_t i = 0; i < riders.size(); ++i) moved |= riders[i]->transform()->position().z != z0[i];
    seen.push_back({n, play->starts > starts || play->ais->isStart || moved});
  });
  ASSERT_TRUE(play->HoldThroughCountdown()) << "the countdown started nothing";
  events->RaceTickEvent.Unsubscribe(&seen);
  ASSERT_EQ(4u, seen.size());
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(3 - k, seen[static_cast<size_t>(k)].n);
    EXPECT_FALSE(seen[static_cast<size_t>(k)].started) << "under way at step " << seen[k].n;
  }
  EXPECT_TRUE(Visible(home->contestTickObj.get()));

  std::vector<RaceResult> results;
  mc::SettlementRacePanel* screen = nullptr;
  for (int race = 1; race <= mc::Global::ContestMaxRace; ++race) {
    if (race > 1) {
      ASSERT_TRUE(play->HoldThroughCountdown()) << "race " << race << " did not start";
    }
    ASSERT_TRUE(play->RideToTheEnd()) << "race " << race << " did not end";
    screen = play->WaitForResultScreen();
    ASSERT_TRUE(screen) << "no result screen after race " << race;
    const RaceResult r{race, play->rider->contestCharaData->rank, play->battle->isWin};
    results.push_back(r);
    EXPECT_EQ(r.rank <= 4 - race, r.won) << "race " << race << " rank " << r.rank;
    EXPECT_EQ(r.won ? "比赛胜利" : "比赛失败", screen->raceResultLabel->text);
    EXPECT_EQ(r.won, Visible(screen->medal.get()));
    ASSERT_NO_FATAL_FAILURE(ExpectRows(*screen, race, r.rank));
    const bool over = race == mc::Global::ContestMaxRace || !r.won;
    EXPECT_EQ(over, Visible(screen->lastRaceBtnAreaObj.get()));
    EXPECT_EQ(!over, Visible(screen->btnsObj.get()));
    if (over) break;
    EXPECT_EQ(0, Save().totalTrophy) << "trophies before the contest is over";
    EXPECT_TRUE(screen->Rows()[static_cast<size_t>(r.rank - 1)]->scoreLabel->text.empty());

    // On to the next race: the riders the ranking put out stay away.
    Tap(*game, screen->nextBtn.get());
    ASSERT_TRUE(play->WaitForContestStage()) << "race " << race + 1 << " did not load";
    EXPECT_EQ(race + 1, play->battle->CurRace());
    EXPECT_EQ(static_cast<size_t>(3 - race), play->Riders().size());
    ASSERT_EQ(static_cast<size_t>(race), play->ais->losedAi.size());
    for (auto& gone : play->ais->losedAi) EXPECT_FALSE(gone->gameObject()->activeInHierarchy());
    for (mc::AiBase* ai : play->Riders()) EXPECT_TRUE(ai->gameObject()->activeInHierarchy());
    ASSERT_TRUE(play->WaitForHome());
    EXPECT_EQ(eng::Format("竞赛 {0}/3", race + 1), play->Home()->TopPanel()->RaceDisplayLabel->text);
  }
  ASSERT_FALSE(results.empty());
  const RaceResult last = results.back();
  const bool champion = last.race == mc::Global::ContestMaxRace && last.won;
  const int trophies = mc::RaceListItem::Scores[static_cast<size_t>(last.rank - 1)];
  std::string story;
  for (const RaceResult& r : results) story += eng::Format(" race {0}: #{1}", r.race, r.rank);
  SCOPED_TRACE("the contest:" + story);
  RecordProperty("contest", story);
  EXPECT_EQ(trophies, Save().totalTrophy);
  EXPECT_EQ(eng::Format("+{0}", trophies),
            screen->Rows()[static_cast<size_t>(last.rank - 1)]->scoreLabel->text);
  EXPECT_EQ(last.won, Visible(screen->adsBonusX3Btn.get())) << "the video bonus is for a champion";

  // Completion: the champion's bonus is paid after its coins, then the leaderboard opens.
  Tap(*game, screen->nextRaceBtn.get());
  mc::RaceRankingPanel* board = play->WaitForLeaderboard();
  ASSERT_TRUE(board) << "no leaderboard";
  EXPECT_FALSE(IsOpen(home->SettlementRaceRankPanel));
  EXPECT_EQ(money + (champion ? mc::Global::RaceChampionBonus : 0), Save().Moneys);
  EXPECT_EQ(champion ? 2 : 1, Save().RaceLevel);
  ASSERT_NO_FATAL_FAILURE(ExpectBoard(*board, trophies));

  game->Frame();  // the save asked for by the screens
  const nlohmann::json disk = e2e::SavedRecord();
  EXPECT_EQ(trophies, disk.value("totalTrophy", -1));
  EXPECT_EQ(Save().Moneys, disk.value("Moneys", -1));
  EXPECT_EQ(Save().RaceLevel, disk.value("RaceLevel", -1));
  EXPECT_TRUE(disk.value("contestUnLock", false));

  // The next contest: race 1 again with three fresh riders.
  std::vector<eng::Ref<mc::AiBase>> old;
  for (mc::AiBase* ai : play->Riders()) old.emplace_back(ai);
  for (auto& ai : play->ais->losedAi) old.emplace_back(ai.get());
  Tap(*game, board->nextBtn.get());
  ASSERT_TRUE(play->WaitForContestStage()) << "the next contest did not load";
  EXPECT_EQ(1, play->battle->CurRace());
  EXPECT_EQ(raceNum + 1, Save().raceNum);
  EXPECT_EQ(3u, play->Riders().size());
  EXPECT_TRUE(play->ais->losedAi.empty());
  for (auto& ai : old) EXPECT_FALSE(ai) << "a rider of the last contest is still there";
  EXPECT_FALSE(IsOpen(home->RaceRankingPanel));
  ASSERT_TRUE(play->HoldThroughCountdown()) << "the next contest did not start";
}

// Waiting at the line until the three computer riders are through: fourth in race 1 is out.
TEST_F(ContestFlow, EliminatedInTheFirstRaceTheContestEndsWithoutTrophiesOrBonus) {
  ASSERT_TRUE(e2e::WriteSave(dir.Str(), Record(6, 500, 130, 2, true)));
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_FALSE(IsOpen(play->Home()->ModeUnLockPanel)) << "offered a second time";
  ASSERT_TRUE(play->EnterByTheModeBar());
  ASSERT_TRUE(play->HoldThroughCountdown());
  game->Release();
  ASSERT_TRUE(game->RunUntil(
      [&] {
        for (mc::AiBase* ai : play->Riders())
          if (!ai->isFinish) return false;
        return true;
      },
      90 * kSecond));
  ASSERT_TRUE(play->RideToTheEnd());
  mc::SettlementRacePanel* screen = play->WaitForResultScreen();
  ASSERT_TRUE(screen);
  ASSERT_EQ(4, play->rider->contestCharaData->rank);
  EXPECT_FALSE(play->battle->isWin);
  EXPECT_EQ("比赛失败", screen->raceResultLabel->text);
  EXPECT_FALSE(Visible(screen->medal.get()));
  EXPECT_TRUE(Visible(screen->lastRaceBtnAreaObj.get()));
  EXPECT_FALSE(Visible(screen->adsBonusX3Btn.get()));
  EXPECT_FALSE(Visible(screen->btnsObj.get()));
  ASSERT_NO_FATAL_FAILURE(ExpectRows(*screen, 1, 4));
  EXPECT_EQ("+0", screen->Rows()[3]->scoreLabel->text);
  EXPECT_EQ("+36", screen->Rows()[0]->scoreLabel->text) << "every row shows its score once it is over";
  EXPECT_EQ(130, Save().totalTrophy);

  Tap(*game, screen->nextRaceBtn.get());
  mc::RaceRankingPanel* board = play->WaitForLeaderboard(1);
  ASSERT_TRUE(board) << "the leaderboard did not follow at once";
  EXPECT_EQ(500, Save().Moneys);
  EXPECT_EQ(2, Save().RaceLevel);
  ASSERT_NO_FATAL_FAILURE(ExpectBoard(*board, 130));
}

// Back to the normal mode between races 1 and 2 through the mode bar: the contest is given up
// with its riders, and the next one starts again from its first race.
TEST_F(ContestFlow, LeavingTheModeBetweenRacesGivesTheContestUp) {
  ASSERT_TRUE(e2e::WriteSave(dir.Str(), Record(6, 500, 0, 1, true)));
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_TRUE(play->EnterByTheModeBar());
  ASSERT_TRUE(play->HoldThroughCountdown());
  ASSERT_TRUE(play->RideToTheEnd());
  mc::SettlementRacePanel* screen = play->WaitForResultScreen();
  ASSERT_TRUE(screen && play->battle->isWin) << "the autoplay rider is out of race 1";
  Tap(*game, screen->nextBtn.get());
  ASSERT_TRUE(play->WaitForContestStage());
  ASSERT_TRUE(play->WaitForHome());
  ASSERT_EQ(2, play->battle->CurRace());

  mc::ModeChangePanel* bar = ModeBar(play->Home());
  ASSERT_TRUE(bar && Visible(bar->NormalModeBtn()));
  const eng::Ref<eng::SceneObject> contestStage = play->battle->curStage;  // null once gone
  Tap(*game, bar->NormalModeBtn());
  ASSERT_TRUE(game->RunUntil([&] { return play->battle->curStage.get() != contestStage.get(); }, 5 * kSecond));
  ASSERT_TRUE(play->WaitForHome());
  EXPECT_NE(mc::StageType::Contest, play->battle->stageType);
  EXPECT_TRUE(play->ais->ais.empty() && play->ais->losedAi.empty());

  ASSERT_TRUE(play->EnterByTheModeBar());
  EXPECT_EQ(1, play->battle->CurRace()) << "a new contest goes on from the given-up one";
  EXPECT_EQ(3u, play->Riders().size());
  ASSERT_TRUE(play->WaitForHome());
  EXPECT_EQ("竞赛 1/3", play->Home()->TopPanel()->RaceDisplayLabel->text);
}

// Leaving between races 1 and 2 and coming back: what was on disk is what the next run has, and
// the home screen offers the contest again from its first race.
class ContestLeft : public ContestFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(ContestLeft, AfterTheFirstRaceKeepsWhatWasEarnedAndCanEnterAgain) {
  ASSERT_TRUE(e2e::WriteSave(dir.Str(), Record(6, 500, 57, 2, true)));
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_TRUE(play->EnterByTheModeBar());
  ASSERT_TRUE(play->HoldThroughCountdown());
  ASSERT_TRUE(play->RideToTheEnd());
  mc::SettlementRacePanel* screen = play->WaitForResultScreen();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(play->battle->isWin) << "the autoplay rider is out of race 1, rank "
                                   << play->rider->contestCharaData->rank;
  Tap(*game, screen->nextBtn.get());
  ASSERT_TRUE(play->WaitForContestStage());
  ASSERT_EQ(2, play->battle->CurRace());
  const nlohmann::json disk = e2e::SavedRecord();
  ASSERT_FALSE(disk.is_null());
  EXPECT_EQ(57, disk.value("totalTrophy", -1)) << "race 1 earns no trophies";

  Leave(GetParam());
  ASSERT_NO_FATAL_FAILURE(Boot());
  for (const char* key : {"Moneys", "totalTrophy", "RaceLevel", "Level", "raceNum"})
    EXPECT_EQ(disk.value(key, -1),
              nlohmann::json::parse(mc::PlayerSaveDataJson::ToJson(Save())).value(key, -2))
        << key;
  // The contest's race count lives in the run: the new run starts on the stage of the level
  // (a bonus stage on level 6), at home.
  EXPECT_NE(mc::StageType::Contest, play->battle->stageType);
  mc::HomePanel* home = play->Home();
  ASSERT_TRUE(home);
  EXPECT_FALSE(IsOpen(home->ModeUnLockPanel));
  ASSERT_TRUE(ModeBar(home) && Visible(ModeBar(home)->ContestModeBtn()));
  ASSERT_TRUE(play->EnterByTheModeBar()) << "no way back into a contest";
  EXPECT_EQ(1, play->battle->CurRace());
  EXPECT_EQ(3u, play->Riders().size());
  ASSERT_TRUE(play->HoldThroughCountdown());
}

INSTANTIATE_TEST_SUITE_P(QuitOrKilled, ContestLeft, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Quit" : "Killed"; });

}  // namespace
