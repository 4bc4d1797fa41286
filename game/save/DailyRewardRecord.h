#pragma once
// What the daily reward has paid: how many days were claimed and when the last claim was made.
// Stored under its own key beside the progress record, so a restart cannot claim a day twice.
//
// A claim is due after a day of elapsed time since the last one, not when the wall clock says
// so: while the game runs, time is counted on the monotonic clock, which no change of the
// device's clock moves; while it was closed, by how far the wall clock got past the latest time
// the record has seen. That latest time never goes back, so setting the clock forward, claiming
// and setting it back again gains nothing: the next day only counts once the clock passes the
// time it was set to.
#include <chrono>
#include <optional>
#include <string>

#include "game/save/LocalClock.h"

namespace mc {

class DailyRewardRecord {
 public:
  static constexpr const char* SaveKey = "DailyReward";
  static constexpr std::chrono::hours kDay{24};

  int claimedDays = 0;
  std::string lastClaim;  // general date-and-time text; empty before the first claim
  std::chrono::seconds sinceClaim{0};  // elapsed time counted since the last claim
  std::string latestSeen;              // the latest local time the record has seen

  // Counts the time the game was closed (how far `now` is past `latestSeen`) and starts counting
  // the monotonic clock. Called once a run, when the record is loaded; the first use of a record
  // that was not started starts it.
  void Start(LocalClock::TimePoint now);

  // Time until the next claim; zero when one is due.
  std::chrono::seconds TimeLeft(LocalClock::TimePoint now) const;
  bool Due(LocalClock::TimePoint now) const { return TimeLeft(now).count() == 0; }
  // The row of the calendar the next claim pays, cycling through `rowCount` rows.
  int NextRow(int rowCount) const;
  // Records a claim made at `now`; false (nothing changed) when none is due.
  bool Claim(LocalClock::TimePoint now);

  // The stored form with the time counted up to now.
  std::string ToJson() const;
  // False (and an error in the log) for a text that is not a JSON object: the record is then as
  // it was. A member of the wrong type takes its first value and a count out of range is held
  // to it, each with a warning; the rest of the record is kept.
  bool FromJson(const std::string& text);

 private:
  std::optional<LocalClock::TimePoint> LastClaim() const;
  std::optional<LocalClock::TimePoint> LatestSeen() const;
  // The elapsed time counted since the last claim, up to now.
  std::chrono::seconds Counted(LocalClock::TimePoint now) const;
  // The monotonic clock's reading when this run last counted; none before Start.
  std::optional<std::chrono::seconds> runMark_;
};

}  // namespace mc
