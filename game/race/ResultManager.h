#pragma once
// Holds the payout of the race that just ended until the result screen grants it: the finish line writes the
// base reward, the screen reads it and its multiples.
#include <functional>

#include "game/core/GameSystem.h"

namespace mc {

class ResultManager : public GameSystem {
 public:
  int normalBonus = 0;
  // The plain payout of a won race that the result screen shows and has not paid yet; run when
  // the game quits on that screen, so the win is never lost.
  std::function<void()> owedPayout{};

  void Owe(std::function<void()> pay_) { owedPayout = std::move(pay_); }
  void Settled() { owedPayout = nullptr; }
  void PayOwed() {
    std::function<void()> pay = std::move(owedPayout);
    owedPayout = nullptr;
    if (pay) pay();
  }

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
