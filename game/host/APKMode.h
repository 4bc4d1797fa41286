#pragma once
// Answers of the host's "isShowMode" switch.
namespace mc {
class APKMode {
 public:
  static constexpr const char* ALL = "1";
  static constexpr const char* CALMPLAYHALL = "2";
  static constexpr const char* RELAX = "3";
};
}  // namespace mc
