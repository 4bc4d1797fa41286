#pragma once
// Which chests of the chest screen's current set are open and what each gave. Stored under its
// own key beside the progress record, so an opened chest stays open across reopenings and
// restarts. A set lasts a day from its first opened chest; the next opening of the screen after
// that deals a fresh, closed set. Counting from the first chest (not from midnight) keeps one
// rule for "a day" with the daily reward and gives at most one set per 24 hours.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/save/LocalClock.h"

namespace mc {

class ChestRecord {
 public:
  static constexpr const char* SaveKey = "ChestBox";
  static constexpr std::chrono::hours kSetLifetime{24};
  static constexpr int kChestCount = 9;

  struct Prize {
    int kind = 0;  // the chest screen's prize kind, as a number
    int num = 0;
    bool operator==(const Prize&) const = default;
  };

  // The prize chest `index` gave, or nothing while it is closed (or out of range).
  std::optional<Prize> Opened(int index) const;
  int OpenedCount() const;
  // Records chest `index` as opened with `prize` at `now`; the set's day starts with its first
  // chest. False (nothing changed) when the index is out of range or the chest is already open.
  bool Open(int index, Prize prize, LocalClock::TimePoint now);
  // A fresh set once the current one's day is over; a first opening ahead of now (the clock set
  // back) starts the day from now instead. True when the record changed.
  bool Renew(LocalClock::TimePoint now);

  std::string ToJson() const;
  // A text that is not such a record is logged and leaves a fresh set; a chest entry that is not
  // one is logged and left closed.
  bool FromJson(const std::string& text);

 private:
  std::optional<LocalClock::TimePoint> FirstOpened() const;

  std::string firstOpened;  // general date-and-time text; empty while the set is untouched
  std::vector<std::optional<Prize>> chests = std::vector<std::optional<Prize>>(kChestCount);
};

}  // namespace mc
