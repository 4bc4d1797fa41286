#pragma once
// Which collection a skin screen shows.
namespace mc {

enum class SkinType : int { CharaSkin = 0, MotoSkin = 1 };

}  // namespace mc
