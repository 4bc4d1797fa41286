#pragma once
// Collects every log line written while it lives, so a test can assert the exact texts.
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Log.h"

namespace testing_support {

class LogCapture {
 public:
  struct Line {
    eng::LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool quietConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  bool Contains(const std::string& text) const;
  bool Contains(eng::LogLevel level, const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int sinkId_ = 0;
};

}  // namespace testing_support
