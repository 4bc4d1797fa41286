#pragma once
// What a daily reward row hands out.

namespace mc {

enum class RewardType { Coin = 0, Bomb = 1, Hammer = 2 };

}  // namespace mc
