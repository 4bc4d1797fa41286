/*
 * Keeps one success and failure pair in slots owned by the bridge, and lets the first answer use
 * up both.
 */
#include "game/host/RewardedVideo.h"

#include <charconv>
#include <utility>

#include "game/core/LogUtils.h"

namespace mc {

void RewardedVideo::Arm(std::function<void()> success, std::function<void()> failure) {
  onSuccess_ = [success = std::move(success)](const std::string&) {
    if (success) success();
  };
  onFailure_ = [failure = std::move(failure)](const std::string&) {
    if (failure) failure();
  };
}

void RewardedVideo::Answer(AD_CALLBACK& slot, const std::string& id) {
  // The handler is moved out first because slot is one of the two members cleared next. A late
  // second answer then finds an empty slot and does nothing.
  AD_CALLBACK handler = std::move(slot);
  onSuccess_ = nullptr;
  onFailure_ = nullptr;
  if (handler) handler(id);
}

bool RewardedVideo::Placement(const std::string& id, std::int32_t& placement) {
  // "12x" parses as 12 but stops before the x, so it is refused; empty or out-of-range text fails
  // through ec.
  const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), placement);
  if (ec == std::errc() && end == id.data() + id.size()) return true;
  LogUtils::LogErrorFormat("Host call {0} failed: {1}", "showRewardVideoAd",
                           "placement id '" + id + "' is not a number");
  return false;
}

}  // namespace mc
