/*
 * Turns calls by method name into logged results. The typed queries and the service lookup go
 * through Call, which logs a failed result itself, so they add a log line only for what it cannot
 * judge, such as an answer of the wrong type. The activity is held as a reference to the bridge's
 * pointer, so a host found later by InitSDK is used from the next call on.
 */
#include "game/host/HostCaller.h"

#include "game/core/LogUtils.h"
#include "game/host/HostActivity.h"

namespace mc {

HostResult HostCaller::Call(const char* method, HostArgs args) {
  if (!activity_) {
    LogUtils::LogWarningFormat("Host call {0} failed: no host activity", method);
    return HostResult::Fail("no host activity");
  }
  HostResult r = activity_->Call(method, args);
  if (r.failed) LogUtils::LogErrorFormat("Host call {0} failed: {1}", method, r.error);
  return r;
}

std::string HostCaller::AskText(const char* method, const char* fallback) {
  HostResult r = Call(method);
  // Already logged by Call.
  if (r.failed) return fallback;
  if (auto* s = std::get_if<std::string>(&r.value)) return *s;
  LogUtils::LogErrorFormat("Host call {0} failed: {1}", method, "the answer is not a text");
  return fallback;
}

bool HostCaller::AskBool(const char* method, bool fallback) {
  HostResult r = Call(method);
  if (r.failed) return fallback;
  if (auto* b = std::get_if<bool>(&r.value)) return *b;
  LogUtils::LogErrorFormat("Host call {0} failed: {1}", method, "the answer is not a bool");
  return fallback;
}

void HostCaller::CallOnService(const char* service, const char* method) {
  HostResult found = Call("getSystemService", {std::string(service)});
  if (found.failed) return;
  auto* object = std::get_if<std::shared_ptr<HostObject>>(&found.value);
  // The first test catches an answer of another type, the second a handle that holds no object.
  if (!object || !*object) {
    LogUtils::LogErrorFormat("Host call {0} failed: {1}", method,
                             std::string("the host has no ") + service + " service");
    return;
  }
  // Goes straight to the service object, past Call, so its failure is logged here.
  HostResult r = (*object)->Call(method, {});
  if (r.failed) LogUtils::LogErrorFormat("Host call {0} failed: {1}", method, r.error);
}

}  // namespace mc
