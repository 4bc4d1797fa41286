/*
 * Sends each message to the console, the open log file and the attached sinks, in that order. All
 * of them live in one shared state created on first use, and a single mutex guards both delivery
 * and changes to the outputs. That mutex is not recursive, so a sink must not call back into the
 * log.
 */
#include "engine/scene/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/scene/LogFileSink.h"

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool console = true;
  std::shared_ptr<spdlog::logger> consoleLogger;
  std::shared_ptr<spdlog::logger> fileLogger;
};

LogState& State() {
  static LogState* state = [] {
    auto* s = new LogState();  // never destroyed: the log must outlive every static that logs
    s->consoleLogger = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    s->consoleLogger->set_pattern("%^[%L]%$ %v");
    return s;
  }();
  return *state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    default: return spdlog::level::info;
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The text is passed as an argument, so braces inside a message are not read as format fields.
  if (s.console) s.consoleLogger->log(ToSpd(level), "{}", text);
  if (s.fileLogger) s.fileLogger->log(ToSpd(level), "{}", text);
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // An id that is not in the list removes nothing.
  std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = on;
}

void Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::string notice;
  {
    std::lock_guard lock(s.mutex);
    // This sink does no locking of its own; it relies on every write coming through Write under
    // the state's mutex.
    auto sink = std::make_shared<LogFileSink>(path, 1024 * 1024, 3);
    if (!sink->IsOpen()) {
      // Goes straight to the console logger, since Write would lock the mutex again; it also
      // appears when console output is switched off. A file opened earlier stays in use.
      s.consoleLogger->error("cannot open log file {}: {}", path, sink->Error());
      return;
    }
    notice = sink->Notice();
    s.fileLogger = std::make_shared<spdlog::logger>("file", sink);
    s.fileLogger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.fileLogger->flush_on(spdlog::level::warn);
  }
  // Written after the lock is released because Warning takes it again; by now the notice also
  // reaches the new file.
  if (!notice.empty()) Warning(notice);
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Drops the logger that owns the sink, whose destructor closes the descriptor.
  s.fileLogger.reset();
}

}  // namespace eng
