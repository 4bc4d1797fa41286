#pragma once
// The leave time is stored as text in the general date-and-time pattern. We write the
// year-first form "yyyy/M/d H:mm:ss"; reading also accepts the month-first form
// "M/d/yyyy h:mm:ss AM" (with or without AM/PM) and '-' as the date separator, since the
// pattern followed the device's culture when older records were written.
#include <optional>
#include <string>
#include <string_view>

#include "game/save/LocalClock.h"

namespace mc {

class DateTimeText {
 public:
  static std::string FormatGeneral(LocalClock::TimePoint time);
  // No value when the text is not a valid date and time.
  static std::optional<LocalClock::TimePoint> ParseGeneral(std::string_view text);
};

}  // namespace mc
