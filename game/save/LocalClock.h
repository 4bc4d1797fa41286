#pragma once
// The wall clock that the progress record reads: the device's local date and time. One function
// answers "now" for the whole save layer, so tests can set it and the game clock can take it
// over; by default it is the system's local time.
#include <chrono>
#include <cstdint>
#include <functional>

namespace mc {

class LocalClock {
 public:
  using TimePoint = std::chrono::local_seconds;
  using NowFunction = std::function<TimePoint()>;

  static TimePoint Now();
  // An empty function restores the system's local time.
  static void SetNow(NowFunction now);
  static TimePoint SystemNow();
  // Whole seconds since 1970-01-01 00:00:00 local time.
  static std::int64_t Timestamp() { return Now().time_since_epoch().count(); }

  // The monotonic clock in whole seconds from an arbitrary start: what no change of the
  // device's clock moves. Tests can set it like Now.
  static std::chrono::seconds Elapsed();
  static void SetElapsed(std::function<std::chrono::seconds()> elapsed);

  static TimePoint Make(int year, int month, int day, int hour, int minute, int second);
};

}  // namespace mc
