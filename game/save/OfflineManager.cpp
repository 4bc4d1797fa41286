#include "game/save/OfflineManager.h"

#include <algorithm>
#include <chrono>

#include "game/core/LogUtils.h"
#include "game/save/DateTimeText.h"
#include "game/save/LocalClock.h"
#include "game/save/LogExcerpt.h"

namespace mc {

void OfflineManager::SetData(const std::string& data) {
  baseData = data;
  const auto left = DateTimeText::ParseGeneral(data);
  if (!left) {
    LogUtils::LogWarningFormat("Leave time \"{0}\" is not a date and time; no offline bonus",
                               LogExcerpt::Of(data, 64));
    return;
  }
  const LocalClock::TimePoint now = LocalClock::Now();
  // A leave time ahead of now means the clock was set back (or forward and back again to farm the
  // bonus): there is no absence to pay for.
  if (*left > now) {
    LogUtils::LogWarningFormat("Leave time \"{0}\" is in the future; no offline bonus", LogExcerpt::Of(data, 64));
    return;
  }
  const auto elapsed = now - *left;
  if (elapsed < std::chrono::hours{1}) return;
  LoginBonus = true;
  const double hours = std::chrono::duration<double, std::ratio<3600>>(elapsed).count();
  if (hours > kMaxHours)
    LogUtils::LogFormat("Away {0} hours since \"{1}\"; the offline bonus pays for {2}", static_cast<long long>(hours),
                            LogExcerpt::Of(data, 64), kMaxHours);
  offLineTimes = static_cast<float>(std::min<double>(hours, kMaxHours));
}

}  // namespace mc
