#pragma once
// What a chest holds.
namespace mc {

enum class BonusType : int { Coin = 0, Hammer = 1, Bomb = 2, Skin = 3 };

}  // namespace mc
