/*
 * Copies each log line into a vector through a sink registered for the object's lifetime; the sink
 * and the queries share one mutex, so lines may arrive from other threads.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture(bool quietConsole) {
  if (quietConsole) eng::Log::SetConsole(false);
  sinkId_ = eng::Log::AddSink([this](eng::LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  // The sink writes through this, so it is removed before the mutex and the vector are destroyed.
  eng::Log::RemoveSink(sinkId_);
  eng::Log::SetConsole(true);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::Contains(eng::LogLevel level, const std::string& text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}

// Compares whole lines, not substrings: after "ab" and "a", Count("a") is 1.
int LogCapture::Count(const std::string& text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace testing_support
