/*
 * Init clears the stored base reward, so a multiple read before the next SetBonus is 0; start and
 * destroy only forward to GameSystem.
 */
#include "game/race/ResultManager.h"

namespace mc {

int ResultManager::GetBonusMultiple(int n_) const {
  switch (n_) {
    case 2: return multiple2Bonus();
    case 3: return multiple3Bonus();
    case 4: return multiple4Bonus();
    default: return 0;
  }
}

void ResultManager::Init() {
  GameSystem::Init();
  normalBonus = 0;
}

void ResultManager::OnStart() { GameSystem::OnStart(); }

void ResultManager::OnDestroy() { GameSystem::OnDestroy(); }

}  // namespace mc
