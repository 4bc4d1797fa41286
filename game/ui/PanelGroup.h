#pragma once
#include <string>

namespace mc {

// Decides the root a panel is placed under, and that only one FullScreen panel is open.
enum class PanelGroup : int { None = 0, FullScreen = 1, HalfScreen = 2, Dialog = 3, PopInfo = 4, Global = 5 };

bool PanelGroupFromName(const std::string& name, PanelGroup& group);

}  // namespace mc
