#pragma once
// The rewarded video in progress for SDKManager: one pair of pending handlers, not a queue. A new request
// replaces both, and either answer of the host empties both before its handler runs, so a handler that
// starts the next video keeps that video's handlers.
#include <cstdint>
#include <functional>
#include <string>

namespace mc {

// Takes the placement id the host reports back.
using AD_CALLBACK = std::function<void(const std::string&)>;

class RewardedVideo {
 public:
  // The slots are SDKManager's ON_VIDEO_SUCCESSED and ON_VIDEO_FAILED.
  RewardedVideo(AD_CALLBACK& onSuccess, AD_CALLBACK& onFailure)
      : onSuccess_(onSuccess), onFailure_(onFailure) {}

  // Stores the handlers; each runs its action, if there is one, whatever id the host reports.
  void Arm(std::function<void()> success, std::function<void()> failure);
  void Succeeded(const std::string& id) { Answer(onSuccess_, id); }
  void Failed(const std::string& id) { Answer(onFailure_, id); }
  // The host takes the placement as a 32-bit int; false (and an error in the log) when `id` is not one.
  static bool Placement(const std::string& id, std::int32_t& placement);

 private:
  void Answer(AD_CALLBACK& slot, const std::string& id);

  AD_CALLBACK& onSuccess_;
  AD_CALLBACK& onFailure_;
};

}  // namespace mc
