/*
 * Appends one analytics event per call: it builds a JSON line, creates the parent folder when
 * needed, then opens the file and writes. Problems it detects are logged and returned as false.
 */
#include "game/host/AnalyticsLog.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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
  // The ordered type keeps time, key, value in this order; the plain json type would sort them by
  // name.
  nlohmann::ordered_json line;
  line["time"] = ms;
  line["key"] = key;
  line["value"] = value;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(path_).parent_path();
  // With an error code this does not throw; a missing folder then shows up as a failed open below.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  // Invalid UTF-8 in a key or value is replaced rather than failing the whole line.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) {
    LogUtils::LogErrorFormat("Analytics event {0} could not be written to {1}", key, path_);
    return false;
  }
  return true;
}

}  // namespace mc
