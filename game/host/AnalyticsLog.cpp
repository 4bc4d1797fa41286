/*
 * Turns one key and value into a JSON line stamped with the wall clock and appends it to the
 * configured file, creating its folder first. The file is opened and closed within the call, and a
 * failure comes back as false after an error is logged.
 */
#include "game/host/AnalyticsLog.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/scene/SafeFile.h"
#include "game/core/LogUtils.h"

namespace mc {

bool AnalyticsLog::Append(const std::string& key, const std::string& value) const {
  if (path_.empty()) {
    LogUtils::LogError("Analytics event dropped: no analytics file");
    return false;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  // The ordered variant keeps insertion order, so each line starts with its time; plain json would
  // sort the keys.
  nlohmann::ordered_json line;
  line["time"] = ms;
  line["key"] = key;
  line["value"] = value;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(path_).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  std::string moved, error;
  const int fd = eng::SafeFile::OpenForAppend(path_, moved, error);
  if (!moved.empty())
    LogUtils::LogWarningFormat("The analytics file's place {0} held no regular file; moved to {1}", path_, moved);
  // Invalid UTF-8 in a key or value is replaced rather than failing the whole line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // A short write counts as a failure too, since a line cut off midway would not parse.
  const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ::close(fd);
  if (!written) {
    LogUtils::LogErrorFormat("Analytics event {0} could not be written to {1}{2}", key, path_,
                             error.empty() ? std::string() : " (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace mc
