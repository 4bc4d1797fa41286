#pragma once
// The game's log wrapper: information, warning and error, with composite-format variants
// ("{0}", "{0:F2}") so the game's log texts read exactly as written.
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Format.h"
#include "engine/scene/Log.h"

namespace mc {

class LogUtils {
 public:
  static void Log(std::string_view log_) { eng::Log::Info(log_); }
  static void LogWarning(std::string_view log_) { eng::Log::Warning(log_); }
  static void LogError(std::string_view log_) { eng::Log::Error(log_); }

  template <class... A>
  static void LogFormat(std::string_view log_, const A&... args) { eng::Log::Info(eng::Format(log_, args...)); }
  template <class... A>
  static void LogWarningFormat(std::string_view log_, const A&... args) { eng::Log::Warning(eng::Format(log_, args...)); }
  template <class... A>
  static void LogErrorFormat(std::string_view log_, const A&... args) { eng::Log::Error(eng::Format(log_, args...)); }

  // Hands the text to every LogAction subscriber, then logs it at information level.
  static void LogToActionEvent(const std::string& log_) {
    LogAction().Raise(log_);
    Log(log_);
  }
  static eng::Event<const std::string&>& LogAction() {
    static eng::Event<const std::string&> event;
    return event;
  }
};

}  // namespace mc
