#pragma once
// Holds the payout of the race that just ended until the result screen grants it: the finish line writes the
// base reward, the screen reads it and its multiples.
#include "game/core/GameSystem.h"

namespace mc {

class ResultManager : public GameSystem {
 public:
  int normalBonus = 0;

  int multiple2Bonus() const { return 2 * normalBonus; }
  int multiple3Bonus() const { return 3 * normalBonus; }
  int multiple4Bonus() const { return 4 * normalBonus; }

  void SetBonus(int n_) { normalBonus = n_; }
  // 2, 3 or 4 times the base reward; 0 for any other factor.
  int GetBonusMultiple(int n_) const;

  void Init() override;
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace mc
