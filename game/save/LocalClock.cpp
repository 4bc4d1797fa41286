/*
 * Serves a wall clock and a monotonic clock, each of which a stored function can replace. The
 * functions live in function-local statics, so they are built on first use, even during another
 * file's static initialisation. Access to them is not locked.
 */
#include "game/save/LocalClock.h"

#include <ctime>

namespace mc {
namespace {

LocalClock::NowFunction& Override() {
  static LocalClock::NowFunction now;
  return now;
}

std::function<std::chrono::seconds()>& ElapsedOverride() {
  static std::function<std::chrono::seconds()> elapsed;
  return elapsed;
}

}  // namespace

std::chrono::seconds LocalClock::Elapsed() {
  if (auto& elapsed = ElapsedOverride()) return elapsed();
  // The start is arbitrary, so only the difference between two readings means anything.
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void LocalClock::SetElapsed(std::function<std::chrono::seconds()> elapsed) { ElapsedOverride() = std::move(elapsed); }

LocalClock::TimePoint LocalClock::Now() {
  if (auto& now = Override()) return now();
  return SystemNow();
}

void LocalClock::SetNow(NowFunction now) { Override() = std::move(now); }

LocalClock::TimePoint LocalClock::SystemNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  return Make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

LocalClock::TimePoint LocalClock::Make(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const local_days date{year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
  // Time parts are plainly added, so hour 25 lands at 1:00 the next day.
  return date + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace mc
