/*
 * Decides when the daily reward is due from the text of the last claim, and carries that text and
 * the day count to and from JSON. Claim asks Due, which asks TimeLeft, and the stored text is
 * parsed again on each call. Text that is empty or does not parse makes a claim due at once.
 */
#include "game/save/DailyRewardRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/core/LogUtils.h"
#include "game/save/DateTimeText.h"
#include "game/save/LogExcerpt.h"
#include "game/save/PlayerSaveDataLimits.h"

namespace mc {

std::optional<LocalClock::TimePoint> DailyRewardRecord::LastClaim() const {
  if (lastClaim.empty()) return std::nullopt;
  return DateTimeText::ParseGeneral(lastClaim);
}

std::chrono::seconds DailyRewardRecord::TimeLeft(LocalClock::TimePoint now) const {
  const auto last = LastClaim();
  if (!last) return std::chrono::seconds{0};
  const auto left = *last + kDay - now;
  // The upper bound matters when the last claim lies ahead of now: 5 hours ahead leaves 29 hours,
  // reported as 24.
  return std::clamp<std::chrono::seconds>(std::chrono::duration_cast<std::chrono::seconds>(left),
                                          std::chrono::seconds{0}, kDay);
}

// With 7 rows and 9 claimed days the next row is 2; the guard avoids a remainder by zero.
int DailyRewardRecord::NextRow(int rowCount) const { return rowCount > 0 ? claimedDays % rowCount : 0; }

bool DailyRewardRecord::Claim(LocalClock::TimePoint now) {
  if (!Due(now)) return false;
  // Capping before the addition keeps the count at kMaxCount or below, so it cannot overflow.
  claimedDays = std::min(claimedDays, PlayerSaveDataLimits::kMaxCount - 1) + 1;
  lastClaim = DateTimeText::FormatGeneral(now);
  return true;
}

bool DailyRewardRecord::Rebase(LocalClock::TimePoint now) {
  const auto last = LastClaim();
  if (!last || *last <= now) return false;
  LogUtils::LogWarningFormat("{0}: last claim {1} is in the future; the day counts from now", SaveKey, lastClaim);
  lastClaim = DateTimeText::FormatGeneral(now);
  return true;
}

std::string DailyRewardRecord::ToJson() const {
  return nlohmann::json{{"claimedDays", claimedDays}, {"lastClaim", lastClaim}}.dump();
}

bool DailyRewardRecord::FromJson(const std::string& text) {
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  // The object test must come first because value() throws on other types; a missing key yields
  // null, which fails its type test.
  const bool ok = doc.is_object() && doc.value("claimedDays", nlohmann::json()).is_number_integer() &&
                  doc.value("lastClaim", nlohmann::json()).is_string();
  if (!ok) {
    LogUtils::LogErrorFormat("{0} is damaged; no day counted as claimed: {1}", SaveKey, LogExcerpt::Of(text));
    return false;
  }
  // Read wide first, so a number beyond int is clamped instead of wrapping.
  const auto days = doc["claimedDays"].get<long long>();
  claimedDays = static_cast<int>(std::clamp<long long>(days, 0, PlayerSaveDataLimits::kMaxCount));
  lastClaim = doc["lastClaim"].get<std::string>();
  if (!lastClaim.empty() && !DateTimeText::ParseGeneral(lastClaim)) {
    LogUtils::LogWarningFormat("{0}: last claim \"{1}\" is not a date and time; a claim is due", SaveKey,
                               LogExcerpt::Of(lastClaim, 64));
    lastClaim.clear();
  }
  return true;
}

}  // namespace mc
