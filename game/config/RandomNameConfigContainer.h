#pragma once
// Nicknames of the computer riders, and the computer leaderboard built from them.
#include <string>
#include <vector>

#include "game/config/DataContainer.h"
#include "game/config/RandomNameConfigBean.h"
#include "game/config/RankData.h"

namespace mc {

class RandomNameConfigContainer : public DataContainer<RandomNameConfigContainer, RandomNameConfigBean> {
 public:
  RandomNameConfigContainer() : DataContainer("RandomNameConfig_Res") {}
  const char* ClassName() const override { return "RandomNameConfigContainer"; }

  // Names are drawn with GetRandomNickName; a random whole row has no use here.
  RandomNameConfigBean* GetRandomCard() const = delete;

  // The name of a uniformly random row (NameOf); empty for an empty table.
  std::string GetRandomNickName() const;
  // The same, drawn among the rows whose name is not in `taken` (the other riders of a contest);
  // when every name is taken, among all rows.
  std::string GetRandomNickName(const std::vector<std::string>& taken) const;
  // A row's name in the texts' language: `Name` is the Chinese one, the text table holds the
  // English one under "rider_name.<Id>" (a row without one keeps its `Name`).
  static std::string NameOf(const RandomNameConfigBean& row);

  // The computer leaderboard, built on first use and kept for the run: every name once, in random
  // order, with the scores 50, 100, ... 50n, highest first and ranked from 1.
  const std::vector<RankData>& GetRankDatas();
  // The part of the board around the player's entry `data_` (its score is the player's trophies),
  // with the player's entry in it, highest score first and numbered on from the first entry's
  // place. The board itself keeps its ranks: the window is a copy.
  std::vector<RankData> GetRank8Data(const RankData& data_);

  std::vector<RankData> RankDatas;
};

}  // namespace mc
