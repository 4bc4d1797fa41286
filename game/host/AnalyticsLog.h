#pragma once
// Analytics events on the desktop: one JSON object per line appended to a file, so a session can
// be read back with any JSON reader line by line. Keys and values are written as JSON strings,
// whatever characters they hold.
#include <string>

namespace mc {

class AnalyticsLog {
 public:
  // The file is opened for each event, so a crash loses nothing already written.
  explicit AnalyticsLog(std::string path) : path_(std::move(path)) {}

  // {"time": <ms since the epoch>, "key": key, "value": value}. False (and an error in the log)
  // when the file cannot be written.
  bool Append(const std::string& key, const std::string& value) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace mc
