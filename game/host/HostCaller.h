#pragma once
// Every call SDKManager makes into the host activity goes through here, by method name. No host failure
// reaches the game: a call without an activity, a method the host lacks or a host error is logged, and a
// query answers its fallback.
#include <string>

#include "game/host/HostValue.h"

namespace mc {

class HostActivity;

class HostCaller {
 public:
  // `activity` is SDKManager's currActivity, null without a host.
  explicit HostCaller(HostActivity*& activity) : activity_(activity) {}

  // The call, its failure logged; fails without a host.
  HostResult Call(const char* method, HostArgs args = {});
  // The host's text or bool answer; `fallback` when the call fails or answers another kind of value.
  std::string AskText(const char* method, const char* fallback);
  bool AskBool(const char* method, bool fallback);
  // Calls `method` on the host's system service `service` (asked of the activity by name).
  void CallOnService(const char* service, const char* method);

 private:
  HostActivity*& activity_;
};

}  // namespace mc
