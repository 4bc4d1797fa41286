#pragma once
// The one row of global tuning values (always `Id` 1).
#include "game/config/BaseBean.h"
#include "game/config/ColorGradient.h"

namespace mc {

class GlobalConfigBean : public BaseBean {
 public:
  int Id = 0;
  int GameBonus = 0;
  int FirstStepMoney = 0;  // money of the first finish step
  int StepPlusMoney = 0;   // added per further step
  int StepMaxBonus = 0;
  int RandomSkinPrice = 0;
  float BoosterTime = 0.f;  // seconds a booster lasts
  ColorGradient FinishStepColor;
  ColorGradient CarBodyColors;
  int AdsBonusMultiple = 0;
  int SkinAdsBonus = 0;

  bool Read(ConfigRowReader& reader) override;
};

}  // namespace mc
