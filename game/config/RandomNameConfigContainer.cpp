/*
 * Turns the name table into display names in the current language, and into a made-up leaderboard.
 * Both nickname draws and the board resolve rows through NameOf and draw through ConfigRandom. The
 * board is built on first use and kept in RankDatas; GetRank8Data cuts a window from it around one
 * entry.
 */
#include "game/config/RandomNameConfigContainer.h"

#include <algorithm>

#include "game/config/ConfigRandom.h"
#include "game/core/Texts.h"

namespace mc {

std::string RandomNameConfigContainer::NameOf(const RandomNameConfigBean& row) {
  if (Texts::Current() == Language::Chinese) return row.Name;
  // A row with Id 7 looks up "rider_name.7"; without such a text the table's own name is shown.
  const std::string* name = Texts::Find(eng::Format("rider_name.{0}", row.Id));
  return name ? *name : row.Name;
}

std::string RandomNameConfigContainer::GetRandomNickName() const {
  if (dataList.empty()) return {};
  const auto& row =
      dataList[static_cast<std::size_t>(ConfigRandom::Index(static_cast<int>(dataList.size())))];
  return row ? NameOf(*row) : std::string();
}

std::string RandomNameConfigContainer::GetRandomNickName(const std::vector<std::string>& taken) const {
  std::vector<std::string> free;
  for (const auto& row : dataList) {
    if (!row) continue;
    std::string name = NameOf(*row);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) free.push_back(std::move(name));
  }
  // With every name taken a repeat is accepted; only an empty table gives an empty string.
  if (free.empty()) return GetRandomNickName();
  return free[static_cast<std::size_t>(ConfigRandom::Index(static_cast<int>(free.size())))];
}

const std::vector<RankData>& RandomNameConfigContainer::GetRankDatas() {
  // Names keep the language of the first build, since a filled board is never rebuilt.
  if (!RankDatas.empty()) return RankDatas;
  const int n = static_cast<int>(dataList.size());
  std::vector<int> pool(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) pool[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i < n; ++i) {
    const int pick = ConfigRandom::Index(static_cast<int>(pool.size()));
    const int rowIndex = pool[static_cast<std::size_t>(pick)];
    // Removing the drawn index keeps any row from appearing twice.
    pool.erase(pool.begin() + pick);
    RankData entry;
    const auto& row = dataList[static_cast<std::size_t>(rowIndex)];
    entry.name = row ? NameOf(*row) : std::string();
    entry.score = 50 * (i + 1);
    // With n = 100, i = 99 scores 5000 at rank 1 and i = 0 scores 50 at rank 100.
    entry.rank = n - i;
    RankDatas.push_back(entry);
  }
  std::stable_sort(RankDatas.begin(), RankDatas.end(),
                   [](const RankData& a, const RankData& b) { return a.score > b.score; });
  return RankDatas;
}

std::vector<RankData> RandomNameConfigContainer::GetRank8Data(const RankData& data_) {
  GetRankDatas();
  const int s = data_.score;
  // Near the bottom of the board the window reaches further up so the list stays full.
  const int upper = 200 + (s < 200 ? 200 - s : 0);
  const int lower = 200;
  std::vector<RankData> window;
  // For s = 500 this takes 350 to 700, for s = 0 it takes 50 to 400: eight entries each.
  for (const auto& e : RankDatas)
    if (e.score > s - lower && e.score <= s + upper) window.push_back(e);
  // Added last, so the stable sort puts it below board entries with an equal score.
  window.push_back(data_);
  std::stable_sort(window.begin(), window.end(),
                   [](const RankData& a, const RankData& b) { return a.score > b.score; });
  const int r0 = window.front().isPlayer ? 1 : window.front().rank;
  // Entries below the inserted one move down a rank; these are copies, so the cached board keeps
  // its ranks.
  for (std::size_t i = 0; i < window.size(); ++i) window[i].rank = r0 + static_cast<int>(i);
  return window;
}

}  // namespace mc
