/*
 * Measures the day between claims as banked seconds in sinceClaim plus the monotonic time run
 * since runMark_. Start banks the time the game was closed and sets the mark; Counted adds the two
 * parts, and TimeLeft, Claim and ToJson build on it. Sums are capped at one day, so a due claim is
 * exactly zero seconds left. Loading replaces the whole record and leaves it without a mark, so
 * Start comes after FromJson.
 */
#include "game/save/DailyRewardRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/core/LogUtils.h"
#include "game/save/DateTimeText.h"
#include "game/save/LogExcerpt.h"
#include "game/save/PlayerSaveDataLimits.h"

namespace mc {
namespace {

using std::chrono::seconds;

// The time the game was closed: how far `now` got past the latest time seen (never negative).
seconds ClosedFor(const std::optional<LocalClock::TimePoint>& latest, LocalClock::TimePoint now) {
  if (!latest || now <= *latest) return seconds{0};
  return std::chrono::duration_cast<seconds>(now - *latest);
}

}  // namespace

std::optional<LocalClock::TimePoint> DailyRewardRecord::LastClaim() const {
  if (lastClaim.empty()) return std::nullopt;
  return DateTimeText::ParseGeneral(lastClaim);
}

std::optional<LocalClock::TimePoint> DailyRewardRecord::LatestSeen() const {
  // A record with a claim but no latest time counts from that claim.
  if (latestSeen.empty()) return LastClaim();
  return DateTimeText::ParseGeneral(latestSeen);
}

void DailyRewardRecord::Start(LocalClock::TimePoint now) {
  const auto latest = LatestSeen();
  // With 20 hours banked and 8 hours closed, the cap gives 24. This has to use the old latest
  // time, before the next step moves it to now.
  sinceClaim = std::min<seconds>(sinceClaim + ClosedFor(latest, now), kDay);
  if (!latest || now > *latest) latestSeen = DateTimeText::FormatGeneral(now);
  if (latest && now < *latest)
    LogUtils::LogWarningFormat("{0}: the clock is behind the latest time seen ({1}); time counts on from here",
                               SaveKey, latestSeen);
  runMark_ = LocalClock::Elapsed();
}

seconds DailyRewardRecord::Counted(LocalClock::TimePoint now) const {
  // Before Start the closed time is worked out on the fly and nothing is stored.
  if (!runMark_) return std::min<seconds>(sinceClaim + ClosedFor(LatestSeen(), now), kDay);
  // Here `now` plays no part: 5 hours banked, a mark of 100 s and a reading of 3700 s give 6
  // hours. The max keeps a reading below the mark from taking time away.
  return std::min<seconds>(sinceClaim + std::max(seconds{0}, LocalClock::Elapsed() - *runMark_), kDay);
}

seconds DailyRewardRecord::TimeLeft(LocalClock::TimePoint now) const {
  if (lastClaim.empty()) return seconds{0};
  return kDay - Counted(now);
}

// With 7 rows, 9 claimed days give row 2; a calendar without rows gives 0 instead of dividing by
// zero.
int DailyRewardRecord::NextRow(int rowCount) const { return rowCount > 0 ? claimedDays % rowCount : 0; }

bool DailyRewardRecord::Claim(LocalClock::TimePoint now) {
  if (!runMark_) Start(now);
  if (!Due(now)) return false;
  // Capping before the addition holds the count at kMaxCount and cannot overflow.
  claimedDays = std::min(claimedDays, PlayerSaveDataLimits::kMaxCount - 1) + 1;
  lastClaim = DateTimeText::FormatGeneral(now);
  // A claim made with the clock set back keeps the later latestSeen.
  if (const auto latest = LatestSeen(); !latest || now > *latest) latestSeen = lastClaim;
  // Bank and mark restart together; with the old mark, time run before this claim would count
  // towards the next.
  sinceClaim = seconds{0};
  runMark_ = LocalClock::Elapsed();
  return true;
}

std::string DailyRewardRecord::ToJson() const {
  const LocalClock::TimePoint now = LocalClock::Now();
  const auto latest = LatestSeen();
  // Saved as a pair with the time counted up to now: an older latestSeen would make the next Start
  // count this run again.
  const std::string seen = !latest || now > *latest ? DateTimeText::FormatGeneral(now) : latestSeen;
  return nlohmann::json{{"claimedDays", claimedDays},
                        {"lastClaim", lastClaim},
                        {"sinceClaim", Counted(now).count()},
                        {"latestSeen", seen}}
      .dump();
}

bool DailyRewardRecord::FromJson(const std::string& text) {
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    LogUtils::LogErrorFormat("{0} is damaged; no day counted as claimed: {1}", SaveKey, LogExcerpt::Of(text));
    return false;
  }
  // Filled apart from the live record, so absent members get defaults and not the values held
  // before.
  DailyRewardRecord read;
  // One bad member costs that member: it takes its first value, with a warning.
  auto member = [&](const char* name, auto isRight) -> const nlohmann::json* {
    const auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return nullptr;
    if (isRight(*it)) return &*it;
    LogUtils::LogWarningFormat("{0}: {1} {2} has the wrong type; using its first value", SaveKey, name,
                               LogExcerpt::Of(it->dump(), 64));
    return nullptr;
  };
  const auto isNumber = [](const nlohmann::json& j) { return j.is_number(); };
  const auto isString = [](const nlohmann::json& j) { return j.is_string(); };
  // A count outside its range is held to it.
  auto count = [&](const char* name, const nlohmann::json& j, long long hi) {
    // Compared as a double because casting an out-of-range one to an integer is undefined. For
    // sinceClaim, 90000 becomes 86400 and -5 becomes 0.
    const double v = j.get<double>();
    const long long held = v <= 0 ? 0 : v >= static_cast<double>(hi) ? hi : static_cast<long long>(v);
    if (static_cast<double>(held) != v)
      LogUtils::LogWarningFormat("{0}: {1} {2} is outside 0..{3}; using {4}", SaveKey, name, j.dump(), hi, held);
    return held;
  };
  if (const auto* j = member("claimedDays", isNumber))
    read.claimedDays = static_cast<int>(count("claimedDays", *j, PlayerSaveDataLimits::kMaxCount));
  if (const auto* j = member("sinceClaim", isNumber))
    read.sinceClaim = seconds{count("sinceClaim", *j, seconds(kDay).count())};
  for (auto [name, target] : {std::pair{"lastClaim", &read.lastClaim}, std::pair{"latestSeen", &read.latestSeen}}) {
    const auto* j = member(name, isString);
    if (!j) continue;
    *target = j->get<std::string>();
    if (!target->empty() && !DateTimeText::ParseGeneral(*target)) {
      LogUtils::LogWarningFormat("{0}: {1} \"{2}\" is not a date and time; not used", SaveKey, name,
                                 LogExcerpt::Of(*target, 64));
      target->clear();
    }
  }
  *this = std::move(read);
  return true;
}

}  // namespace mc
