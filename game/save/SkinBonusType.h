#pragma once
// Which skin collection the free-skin progress is filling.

namespace mc {

enum class SkinBonusType { CharaSkin = 0, MotoSkin = 1 };

}  // namespace mc
