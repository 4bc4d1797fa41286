/*
 * Writes a local time as year-first text and parses that form or the month-first one. ParseGeneral
 * moves one Cursor from left to right, each successful step consuming what it matched, and lets
 * digit counts decide which field is the year. Calendar and clock ranges are checked last, because
 * LocalClock::Make does not check them.
 */
#include "game/save/DateTimeText.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace mc {
namespace {

struct Cursor {
  std::string_view s;
  std::size_t i = 0;

  void SkipSpaces() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  // Reads 1..maxDigits decimal digits; the digit count tells a year from a month.
  bool Number(int& v, int& digits, int maxDigits) {
    const std::size_t start = i;
    // A longer run is left partly unread: 12345 with a limit of 4 stops before the 5, and the
    // separator expected next then fails.
    while (i < s.size() && i - start < static_cast<std::size_t>(maxDigits) &&
           std::isdigit(static_cast<unsigned char>(s[i])))
      ++i;
    digits = static_cast<int>(i - start);
    if (digits == 0) return false;
    // The run holds only digits and callers allow at most four, so the conversion cannot fail or
    // overflow.
    std::from_chars(s.data() + start, s.data() + i, v);
    return true;
  }
  bool Char(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  bool Word(std::string_view w) {
    if (s.substr(i, w.size()) != w) return false;
    i += w.size();
    return true;
  }
  bool AtEnd() const { return i == s.size(); }
};

}  // namespace

std::string DateTimeText::FormatGeneral(LocalClock::TimePoint time) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day non-negative for dates before 1970.
  const local_days day = floor<days>(time);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{time - day};
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%d/%u/%u %d:%02d:%02d", static_cast<int>(ymd.year()),
                              static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                              static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                              static_cast<int>(hms.seconds().count()));
  return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::optional<LocalClock::TimePoint> DateTimeText::ParseGeneral(std::string_view text) {
  Cursor c{text};
  c.SkipSpaces();
  int a = 0, b = 0, d = 0, da = 0, db = 0, dd = 0;
  if (!c.Number(a, da, 4)) return std::nullopt;
  const char sep = (c.i < text.size() && (text[c.i] == '/' || text[c.i] == '-')) ? text[c.i] : '\0';
  if (!sep || !c.Char(sep) || !c.Number(b, db, 2) || !c.Char(sep) || !c.Number(d, dd, 4)) return std::nullopt;
  int year, month, day;
  // 2024/3/5 has 4, 1 and 1 digits and is year-first; 3/5/2024 is month-first. 24/3/5 fits neither
  // and is rejected as ambiguous.
  if (da == 4 && dd <= 2) {
    year = a, month = b, day = d;
  } else if (da <= 2 && dd == 4) {
    year = d, month = a, day = b;
  } else {
    return std::nullopt;
  }
  c.SkipSpaces();
  int hour = 0, minute = 0, second = 0, dh = 0, dm = 0, ds = 0;
  if (!c.Number(hour, dh, 2) || !c.Char(':') || !c.Number(minute, dm, 2) || dm != 2) return std::nullopt;
  // Seconds may be absent and then stay 0, but a second colon must be followed by exactly two
  // digits.
  if (c.Char(':') && (!c.Number(second, ds, 2) || ds != 2)) return std::nullopt;
  c.SkipSpaces();
  if (c.Word("AM") || c.Word("PM")) {
    // Word has just consumed two characters, so the A or P is two back.
    const bool pm = text[c.i - 2] == 'P';
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  c.SkipSpaces();
  if (!c.AtEnd()) return std::nullopt;

  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
  if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return LocalClock::Make(year, month, day, hour, minute, second);
}

}  // namespace mc
