/*
 * Pins the text form of save timestamps in both directions. Formatting gives one year-first form,
 * while parsing also takes dashes, month-first dates with or without AM/PM, and a time without
 * seconds, and yields an empty result for text it rejects.
 */
#include <gtest/gtest.h>

#include "game/save/DateTimeText.h"

namespace {

using mc::DateTimeText;
using mc::LocalClock;

TEST(SaveDateTimeText, WritesTheYearFirstGeneralPattern) {
  EXPECT_EQ("2024/5/17 14:30:00", DateTimeText::FormatGeneral(LocalClock::Make(2024, 5, 17, 14, 30, 0)));
  // Minutes and seconds are padded to two digits but the hour is not, so midnight prints as
  // 0:05:09.
  EXPECT_EQ("2023/12/1 0:05:09", DateTimeText::FormatGeneral(LocalClock::Make(2023, 12, 1, 0, 5, 9)));
}

TEST(SaveDateTimeText, ParsesTheCommonGeneralPatterns) {
  const struct {
    const char* text;
    LocalClock::TimePoint expected;
  } cases[] = {
      {"2024/5/17 14:30:00", LocalClock::Make(2024, 5, 17, 14, 30, 0)},
      {"2024-05-17 14:30:00", LocalClock::Make(2024, 5, 17, 14, 30, 0)},
      {"5/17/2024 2:30:00 PM", LocalClock::Make(2024, 5, 17, 14, 30, 0)},
      {"5/17/2024 12:01:00 AM", LocalClock::Make(2024, 5, 17, 0, 1, 0)},
      {"05/17/2024 14:30:00", LocalClock::Make(2024, 5, 17, 14, 30, 0)},
      {"2024/2/29 23:59", LocalClock::Make(2024, 2, 29, 23, 59, 0)},
  };
  for (const auto& c : cases) {
    const auto parsed = DateTimeText::ParseGeneral(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(c.expected, *parsed) << c.text;
  }
}

TEST(SaveDateTimeText, RejectsWhatIsNotADateAndTime) {
  // 2023 has no 29 February, and a 13 with PM is out of range.
  for (const char* text :
       {"", "yesterday", "2024/5/17", "2023/2/29 10:00:00", "2024/13/1 10:00:00", "2024/5/17 24:00:00",
        "17.05.2024 14:30:00", "2024/5/17 14:30:00 extra", "5/17/2024 13:00:00 PM", "2024/5-17 14:30:00"}) {
    EXPECT_FALSE(DateTimeText::ParseGeneral(text)) << text;
  }
}

}  // namespace
