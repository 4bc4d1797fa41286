#pragma once
// Opens the game's systems (upgrades, skins, daily reward) as the player progresses.
#include "game/core/GameSystem.h"

namespace mc {

class SystemUnlockManager : public GameSystem {
 public:
};

}  // namespace mc
