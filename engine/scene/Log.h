#pragma once
// The engine's log: three levels, a console sink and an optional rotating file (spdlog), and
// extra sinks that tests and the debug overlay attach to read the exact texts.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Format.h"

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <class... A>
  static void InfoF(std::string_view fmt, const A&... a) { Write(LogLevel::Info, Format(fmt, a...)); }
  template <class... A>
  static void WarningF(std::string_view fmt, const A&... a) { Write(LogLevel::Warning, Format(fmt, a...)); }
  template <class... A>
  static void ErrorF(std::string_view fmt, const A&... a) { Write(LogLevel::Error, Format(fmt, a...)); }

  // Returns an id for RemoveSink. Sinks are called under the log's lock, in order of adding.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Console output can be silenced (tests, benchmarks); attached sinks still receive everything.
  static void SetConsole(bool on);
  // Adds a rotating file (1 MiB x 3) at path, never written through a link (LogFileSink);
  // failures are reported on the console.
  static void OpenFile(const std::string& path);
  static void CloseFile();
};

}  // namespace eng
