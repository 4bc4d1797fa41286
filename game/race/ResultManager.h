#pragma once
// Holds the payout of the race that just ended until the result screen grants it.
#include "game/core/GameSystem.h"

namespace mc {

class ResultManager : public GameSystem {
 public:
};

}  // namespace mc
