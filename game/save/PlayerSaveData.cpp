/*
 * Supplies the starting values of a new record: levels and chosen skins begin at 1, and fields not
 * set here keep their declared defaults.
 */
#include "game/save/PlayerSaveData.h"

namespace mc {

PlayerSaveData PlayerSaveData::FirstStart() {
  PlayerSaveData d;
  d.Level = 1;
  d.StageLevel = 0;
  d.mapType = 1;
  d.PlayerName = "我";
  d.RaceLevel = 1;
  d.BonusStage = 0;
  d.Moneys = 0;
  d.firstboxLevel = 1;
  d.bonusPlusLevel = 1;
  d.speedLevel = 1;
  d.curSkinId = 1;
  d.curMotoSkinId = 1;
  d.audioSwitch = true;
  d.shockSwitch = true;
  return d;
}

}  // namespace mc
