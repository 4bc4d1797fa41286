// The computer leaderboard built from the name table and the window shown around the player.
#include <gtest/gtest.h>

#include <set>

#include "game/config/RandomNameConfigContainer.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace {

// Rows get Ids 1 to n and the distinct names N1 to Nn, so the size of a set of names shows whether
// a name was used twice.
std::unique_ptr<mc::RandomNameConfigContainer> Names(int n) {
  auto table = std::make_unique<mc::RandomNameConfigContainer>();
  for (int i = 1; i <= n; ++i) {
    auto row = std::make_unique<mc::RandomNameConfigBean>();
    row->Id = i;
    row->Name = "N" + std::to_string(i);
    table->dataList.push_back(std::move(row));
  }
  return table;
}

// Leaves rank unset on purpose: the tests read the rank that GetRank8Data gives the entry.
mc::RankData Player(int score) {
  mc::RankData p;
  p.name = "我";
  p.score = score;
  p.isPlayer = true;
  return p;
}

// Scores fall by 50 per place from 5000, so the hundredth entry (i = 99) holds 5000 - 4950 = 50.
// The names come in drawn order, so only their number is checked.
TEST(RandomNameRanking, BoardUsesEveryNameOnceWithEvenScores) {
  config_test::SeededDraws seed;
  auto names = Names(100);
  const auto& board = names->GetRankDatas();
  ASSERT_EQ(100u, board.size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < board.size(); ++i) {
    EXPECT_EQ(5000 - 50 * static_cast<int>(i), board[i].score);
    EXPECT_EQ(static_cast<int>(i) + 1, board[i].rank);
    EXPECT_FALSE(board[i].isPlayer);
    seen.insert(board[i].name);
  }
  EXPECT_EQ(100u, seen.size());
  EXPECT_EQ(&board, &names->GetRankDatas());  // built once per run
}

// Worked for score 1000: ranks 77 to 81 hold 1200 down to 1000, so the player lands at index 5
// with rank 82. The entries with 950, 900 and 850 follow as 83 to 85, which makes nine.
struct WindowCase {
  int score;
  int firstRank;
  std::size_t size;
  int playerPlace;  // 0-based position of the player's entry
};

class RankWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RankWindow, ShowsTheNeighboursAndNumbersOn) {
  config_test::SeededDraws seed;
  auto names = Names(100);
  const auto c = GetParam();
  auto window = names->GetRank8Data(Player(c.score));
  ASSERT_EQ(c.size, window.size());
  EXPECT_EQ(c.firstRank, window.front().rank);
  for (std::size_t i = 1; i < window.size(); ++i) {
    EXPECT_EQ(window[i - 1].rank + 1, window[i].rank);
    // Equality is allowed because the player may tie with a board entry, as at 1000.
    EXPECT_GE(window[i - 1].score, window[i].score);
  }
  EXPECT_TRUE(window[static_cast<std::size_t>(c.playerPlace)].isPlayer);
}

// Scores on the board are 50..5000 (rank 1 holds 5000).
INSTANTIATE_TEST_SUITE_P(Cases, RankWindow,
                         ::testing::Values(WindowCase{0, 93, 9, 8},  // 50..400 above a new player
                                           WindowCase{1000, 77, 9,
                                                      5},  // 850..1200; the player after the equal score
                                           WindowCase{4990, 1, 6, 1},  // 4800..5000, rank 1 above the player
                                           WindowCase{5100, 1, 3, 0},  // the player on top numbers from 1
                                           WindowCase{9000, 1, 1, 0}));  // far above everybody

// The window for 1000 shows the board's 82nd entry as 83. That shift must stay in the window, or
// the shared board would be wrong for the next call.
TEST(RandomNameRanking, WindowLeavesTheBoardRanksAlone) {
  config_test::SeededDraws seed;
  auto names = Names(100);
  names->GetRank8Data(Player(1000));
  names->GetRank8Data(Player(3000));
  const auto& board = names->GetRankDatas();
  for (std::size_t i = 0; i < board.size(); ++i) EXPECT_EQ(static_cast<int>(i) + 1, board[i].rank);
}

// With no names to compare against, the player still gets an entry, numbered from 1.
TEST(RandomNameRanking, EmptyTableGivesOnlyThePlayer) {
  auto names = Names(0);
  auto window = names->GetRank8Data(Player(300));
  ASSERT_EQ(1u, window.size());
  EXPECT_EQ(1, window[0].rank);
}

}  // namespace
