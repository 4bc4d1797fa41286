/*
 * Translates panel types and groups to and from their names by walking two fixed tables, which
 * must be kept in step with the enumerations.
 */
#include "game/ui/PanelType.h"

#include <array>
#include <utility>

#include "game/ui/PanelGroup.h"

namespace mc {
namespace {

// A new member needs a row here and a higher count. With a count above the number of rows, the
// spare entries would hold a null name, which the comparisons below must not meet.
constexpr std::array<std::pair<PanelType, const char*>, 15> kPanelTypes{{
    {PanelType::None, "None"},
    {PanelType::LoginPanel, "LoginPanel"},
    {PanelType::LoadingPanel, "LoadingPanel"},
    {PanelType::MainPanel, "MainPanel"},
    {PanelType::SkinPanel, "SkinPanel"},
    {PanelType::MotoSkinPanel, "MotoSkinPanel"},
    {PanelType::RewardPanel, "RewardPanel"},
    {PanelType::ChestBoxPanel, "ChestBoxPanel"},
    {PanelType::ResultPanel, "ResultPanel"},
    {PanelType::MapChangePanel, "MapChangePanel"},
    {PanelType::MoveTipsPanel, "MoveTipsPanel"},
    {PanelType::AlertPanel, "AlertPanel"},
    {PanelType::AsyncMaskPanel, "AsyncMaskPanel"},
    {PanelType::GameUpdatePanel, "GameUpdatePanel"},
    {PanelType::DebugPanel, "DebugPanel"},
}};

constexpr std::array<std::pair<PanelGroup, const char*>, 6> kPanelGroups{{
    {PanelGroup::None, "None"},
    {PanelGroup::FullScreen, "FullScreen"},
    {PanelGroup::HalfScreen, "HalfScreen"},
    {PanelGroup::Dialog, "Dialog"},
    {PanelGroup::PopInfo, "PopInfo"},
    {PanelGroup::Global, "Global"},
}};

}  // namespace

std::string ToString(PanelType type) {
  for (auto& [t, n] : kPanelTypes)
    if (t == type) return n;
  // For example, 6 belongs to no member and gives "6".
  return std::to_string(static_cast<int>(type));
}

bool PanelTypeFromName(const std::string& name, PanelType& type) {
  // The match is exact, including case: "MainPanel" is found, "mainPanel" is not.
  for (auto& [t, n] : kPanelTypes)
    if (name == n) {
      type = t;
      return true;
    }
  return false;
}

// Declared in PanelGroup.h but defined here beside its table; as with types, an unknown name
// leaves `group` untouched.
bool PanelGroupFromName(const std::string& name, PanelGroup& group) {
  for (auto& [g, n] : kPanelGroups)
    if (name == n) {
      group = g;
      return true;
    }
  return false;
}

}  // namespace mc
