#pragma once
// The ranges a stored progress record may hold. A record read from disk can carry anything an
// editor or a damaged write put there (negative money, a level that overflows on the next race,
// a first-box level that makes the start of a race build boxes for minutes); each value outside
// what the tables and the rules of play allow is brought back into range, one log line per
// value, and the rest of the record is kept.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/PlayerSaveData.h"

namespace mc {

class PlayerSaveDataLimits {
 public:
  // Counters that only ever go up by one a race (levels, races, trophies) stop here, well below
  // the int range, so adding one never overflows and no player gets near it.
  static constexpr int kMaxCount = 1'000'000;
  static constexpr int kZoneCount = 5;
  // When no upgrade price table is loaded: far above any table's last level, small enough that
  // the first-box level cannot stall the start of a race.
  static constexpr int kFallbackMaxUpgradeLevel = 100;
  static constexpr std::size_t kMaxNameBytes = 64;
  static constexpr std::size_t kMaxLeaveTimeBytes = 64;

  // The highest level of each upgrade: one past the last level the price table sells.
  int maxFirstBoxLevel = kFallbackMaxUpgradeLevel;
  int maxBonusPlusLevel = kFallbackMaxUpgradeLevel;
  int maxSpeedLevel = kFallbackMaxUpgradeLevel;

  // `name` without control characters (C0, DEL, C1) and cut to kMaxNameBytes at a character
  // boundary; the first-start name when nothing printable is left.
  static std::string PrintableName(std::string_view name);

  // Brings every value of `data` into range; returns how many were changed. `heldText` gives,
  // by member, the stored text to name in the warning instead of the value (a number reading
  // already had to saturate); `changedMembers` collects the names of the members changed.
  int Enforce(PlayerSaveData& data, const std::map<std::string, std::string>* heldText = nullptr,
              std::vector<std::string>* changedMembers = nullptr) const;
};

}  // namespace mc
