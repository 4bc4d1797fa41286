#pragma once
// SHA-256 digests as lowercase hex, the form the catalog stores.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Sha256 {
 public:
  static std::string Of(std::string_view bytes);
  // The digest of a file's bytes; nullopt with err set when it cannot be read.
  static std::optional<std::string> OfFile(const std::string& path, std::string& err);
  // 64 hex digits (either case).
  static bool IsDigest(std::string_view text);
  // Compares two digests ignoring case; false when either is not a digest.
  static bool Same(std::string_view a, std::string_view b);
};

}  // namespace eng
