/*
 * Copies the authored tuning values into the row; only a bad `Id` rejects it, while other bad
 * cells keep their defaults.
 */
#include "game/config/GlobalConfigBean.h"

namespace mc {

bool GlobalConfigBean::Read(ConfigRowReader& r) {
  if (!r.Id(Id)) return false;
  // The quoted names must match the JSON members exactly.
  r.Int("GameBonus", GameBonus);
  r.Int("FirstStepMoney", FirstStepMoney);
  r.Int("StepPlusMoney", StepPlusMoney);
  r.Int("StepMaxBonus", StepMaxBonus);
  r.Int("RandomSkinPrice", RandomSkinPrice);
  r.Float("BoosterTime", BoosterTime);
  r.Gradient("FinishStepColor", FinishStepColor);
  r.Gradient("CarBodyColors", CarBodyColors);
  r.Int("AdsBonusMultiple", AdsBonusMultiple);
  r.Int("SkinAdsBonus", SkinAdsBonus);
  return true;
}

}  // namespace mc
