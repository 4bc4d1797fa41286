#pragma once
// The player's progress record. Fields stand in the order of the stored JSON object. A first
// start, and every member missing from a stored record, takes PlayerSaveData::FirstStart()'s
// values (the player manager adds the skin lists and the leave time).
#include <string>
#include <vector>

#include "game/save/SkinData.h"

namespace mc {

class PlayerSaveData {
 public:
  int Level = 0;
  int StageLevel = 0;
  int mapType = 0;
  std::string PlayerName;
  int RaceLevel = 0;
  int BonusStage = 0;
  int Moneys = 0;
  int firstboxLevel = 0;
  int bonusPlusLevel = 0;
  int speedLevel = 0;
  float curFreeMotoSkinProgress = 0;
  float curFreeSkinProgress = 0;
  int curSkinId = 0;
  int curMotoSkinId = 0;
  std::vector<SkinData> SkinDataList;
  std::vector<SkinData> MotoSkinDataList;
  std::string outLineTime;
  bool audioSwitch = false;
  bool shockSwitch = false;
  bool contestUnLock = false;
  int raceNum = 0;
  int totalTrophy = 0;

  static constexpr int kCharaSkinCount = 36;
  static constexpr int kMotoSkinCount = 18;

  // The values of a first start, without the skin lists and the leave time, which the player
  // manager fills.
  static PlayerSaveData FirstStart();

  bool operator==(const PlayerSaveData&) const = default;
};

}  // namespace mc
