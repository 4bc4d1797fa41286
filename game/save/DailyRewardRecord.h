#pragma once
// What the daily reward has paid: how many days were claimed and when the last claim was made.
// Stored under its own key beside the progress record, so a restart cannot claim a day twice.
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

  // Time until the next claim; zero when one is due.
  std::chrono::seconds TimeLeft(LocalClock::TimePoint now) const;
  bool Due(LocalClock::TimePoint now) const { return TimeLeft(now).count() == 0; }
  // The row of the calendar the next claim pays, cycling through `rowCount` rows.
  int NextRow(int rowCount) const;
  // Records a claim made at `now`; false (nothing changed) when none is due.
  bool Claim(LocalClock::TimePoint now);
  // A last claim ahead of now means the clock was set back: the day counts from now instead, so
  // setting the clock forward to claim early and back again gains nothing. True when changed.
  bool Rebase(LocalClock::TimePoint now);

  std::string ToJson() const;
  // A text that is not such a record is logged and leaves the record as it was.
  bool FromJson(const std::string& text);

 private:
  std::optional<LocalClock::TimePoint> LastClaim() const;
};

}  // namespace mc
