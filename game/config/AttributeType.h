#pragma once
// The three upgrades sold on the upgrades panel.

namespace mc {

enum class AttributeType { Box = 0, BonusPlus = 1, Speed = 2 };

}  // namespace mc
