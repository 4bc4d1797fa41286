#pragma once
// A stable per-device identifier: a random UUID made on first run and kept in the data directory.
#include <filesystem>
#include <string>

namespace eng {

class DeviceIdentity {
 public:
  // Reads "device_id" in dir, or makes and stores a new one when it is missing or damaged. If the
  // file cannot be written the id still holds for this run (and a warning is logged).
  static std::string LoadOrCreate(const std::filesystem::path& dir);
  static std::string NewUuid();
  static bool IsUuid(const std::string& s);
};

}  // namespace eng
