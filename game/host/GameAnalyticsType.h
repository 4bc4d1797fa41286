/*
 * Gives numbered events their text names by position: the enumeration counts up from 1 without
 * gaps, and the lookup uses the value minus one as an index into a table in the same order.
 */
#pragma once
// Analytics events the game reports: the level counters and the numbered funnel nodes.
#include <cstdint>

namespace mc {

// Keep the values contiguous and in the order of kNames. A member inserted midway without its name
// shifts the names after it, and one appended without a name reads as empty.
enum class GameAnalyticsType : std::int32_t {
  level_start_count = 1,
  level_pass_count = 2,
  level_over_count = 3,
  level_revive1_count = 4,
  level_revive2_count = 5,
  A01 = 6,
  A02 = 7,
  A03 = 8,
  A04 = 9,
  A05 = 10,
  A06 = 11,
  A07 = 12,
  A08 = 13,
  A09 = 14,
  A10 = 15,
  A11 = 16,
  A12 = 17,
};

// The member's name ("level_pass_count", "A07"); empty for a value outside the enumeration.
inline const char* GameAnalyticsTypeName(GameAnalyticsType t) {
  static constexpr const char* kNames[] = {"level_start_count",
                                           "level_pass_count",
                                           "level_over_count",
                                           "level_revive1_count",
                                           "level_revive2_count",
                                           "A01",
                                           "A02",
                                           "A03",
                                           "A04",
                                           "A05",
                                           "A06",
                                           "A07",
                                           "A08",
                                           "A09",
                                           "A10",
                                           "A11",
                                           "A12"};
  // level_pass_count is 2 and reads index 1; A12 is 17 and reads index 16, the last. 0 gives -1
  // and 18 gives 17, both outside the table.
  const auto i = static_cast<std::int32_t>(t) - 1;
  return i >= 0 && i < static_cast<std::int32_t>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[i] : "";
}

}  // namespace mc
