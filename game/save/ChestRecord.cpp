/*
 * Keeps one set of chests as a list of optional prizes plus the text of when its first chest was
 * opened. FirstOpened parses that text afresh each time, and an empty text means no day is running
 * yet. Open does not look at the set's age, so a caller runs Renew first to have an expired set
 * replaced. The JSON form carries the same two members, which loading checks before use.
 */
#include "game/save/ChestRecord.h"

#include <nlohmann/json.hpp>

#include "game/core/LogUtils.h"
#include "game/save/DateTimeText.h"
#include "game/save/LogExcerpt.h"

namespace mc {

namespace {
bool InRange(int index) { return index >= 0 && index < ChestRecord::kChestCount; }
// Bounds of a stored prize beyond which it is no prize the chest screen gives.
constexpr long long kKindLimit = 16;
constexpr long long kNumLimit = 1000000;
}  // namespace

std::optional<ChestRecord::Prize> ChestRecord::Opened(int index) const {
  return InRange(index) ? chests[static_cast<std::size_t>(index)] : std::nullopt;
}

int ChestRecord::OpenedCount() const {
  int n = 0;
  for (const auto& c : chests) n += c.has_value();
  return n;
}

std::optional<LocalClock::TimePoint> ChestRecord::FirstOpened() const {
  if (firstOpened.empty()) return std::nullopt;
  return DateTimeText::ParseGeneral(firstOpened);
}

bool ChestRecord::Open(int index, Prize prize, LocalClock::TimePoint now) {
  if (!InRange(index) || chests[static_cast<std::size_t>(index)]) return false;
  chests[static_cast<std::size_t>(index)] = prize;
  // Only a set without a day is stamped: chests opened at 10:00 and 20:00 both count from 10:00.
  if (!FirstOpened()) firstOpened = DateTimeText::FormatGeneral(now);
  return true;
}

bool ChestRecord::Renew(LocalClock::TimePoint now) {
  const auto first = FirstOpened();
  if (!first) return false;
  // Tested before the age: a negative age is below the lifetime, so the set would otherwise stay
  // until the clock caught up.
  if (*first > now) {
    LogUtils::LogWarningFormat("{0}: first chest opened {1} is in the future; the set's day counts from now",
                               SaveKey, firstOpened);
    firstOpened = DateTimeText::FormatGeneral(now);
    return true;
  }
  // A set begun at 10:00 is kept at 9:59:59 the next day and replaced at 10:00:00.
  if (now - *first < kSetLifetime) return false;
  *this = ChestRecord{};
  return true;
}

std::string ChestRecord::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  // A closed chest is written as null so that a position in the array stays the chest's index.
  for (const auto& c : chests)
    list.push_back(c ? nlohmann::json{{"kind", c->kind}, {"num", c->num}} : nlohmann::json());
  return nlohmann::json{{"firstOpened", firstOpened}, {"chests", list}}.dump();
}

bool ChestRecord::FromJson(const std::string& text) {
  *this = ChestRecord{};
  // With exceptions off, bad text parses to a discarded value, which the object test below turns
  // down.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  const bool ok = doc.is_object() && doc.value("firstOpened", nlohmann::json()).is_string() &&
                  doc.value("chests", nlohmann::json()).is_array();
  if (!ok) {
    LogUtils::LogErrorFormat("{0} is damaged; a fresh set of chests: {1}", SaveKey, LogExcerpt::Of(text));
    return false;
  }
  const auto& list = doc["chests"];
  for (std::size_t i = 0; i < list.size() && i < chests.size(); ++i) {
    const auto& c = list[i];
    if (c.is_null()) continue;
    // Types are tested before values are read, and the range is tested as long long, before the
    // narrowing to int.
    const bool valid = c.is_object() && c.value("kind", nlohmann::json()).is_number_integer() &&
                       c.value("num", nlohmann::json()).is_number_integer() && c["kind"].get<long long>() >= 0 &&
                       c["kind"].get<long long>() < kKindLimit && c["num"].get<long long>() >= 0 &&
                       c["num"].get<long long>() <= kNumLimit;
    if (!valid) {
      LogUtils::LogWarningFormat("{0}: chest {1} is not a prize ({2}); left closed", SaveKey, i,
                                 LogExcerpt::Of(c.dump(), 64));
      continue;
    }
    chests[i] = Prize{c["kind"].get<int>(), c["num"].get<int>()};
  }
  firstOpened = doc["firstOpened"].get<std::string>();
  if (!firstOpened.empty() && !DateTimeText::ParseGeneral(firstOpened)) {
    LogUtils::LogWarningFormat("{0}: first opening \"{1}\" is not a date and time; the set's day counts from the next chest",
                               SaveKey, LogExcerpt::Of(firstOpened, 64));
    firstOpened.clear();
  }
  // Without a day Renew does nothing, so a fully opened set would never end.
  if (firstOpened.empty() && OpenedCount() > 0) {
    // Opened chests without a day: the day starts now, so the set is not renewed at once.
    firstOpened = DateTimeText::FormatGeneral(LocalClock::Now());
  }
  return true;
}

}  // namespace mc
