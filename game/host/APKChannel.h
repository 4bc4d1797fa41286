#pragma once
// Answers of the host's "getApkChannel" query.
namespace mc {
class APKChannel {
 public:
  static constexpr const char* OPPO = "oppo";
  static constexpr const char* VIVO = "vivo";
};
}  // namespace mc
