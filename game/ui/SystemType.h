#pragma once
// The game's systems that can be locked until the player reaches them.
#include <string>

namespace mc {

enum class SystemType : int { None = 0, Player = 1, CastleBuild = 2, CastleBomb = 3, Signin = 4 };

// The member's name as the log texts show it; the number for values outside the enumeration.
std::string ToString(SystemType type);

}  // namespace mc
