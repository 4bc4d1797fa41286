#pragma once
#include <string>

namespace mc {

// The number is what the panel configuration and the panel templates store. None marks a
// sub-panel that its containing panel opens and closes itself.
enum class PanelType : int {
  None = 0,
  LoginPanel = 1,
  LoadingPanel = 2,
  MainPanel = 3,
  SkinPanel = 4,
  MotoSkinPanel = 5,
  RewardPanel = 7,
  ChestBoxPanel = 8,
  ResultPanel = 100,
  MapChangePanel = 200,
  MoveTipsPanel = 800,
  AlertPanel = 900,
  AsyncMaskPanel = 901,
  GameUpdatePanel = 999,
  DebugPanel = 2000,
};

// The member's name as the log texts show it ("MainPanel"); the number for values outside the
// enumeration.
std::string ToString(PanelType type);
// False (and type untouched) for a name that is not a member.
bool PanelTypeFromName(const std::string& name, PanelType& type);

}  // namespace mc
