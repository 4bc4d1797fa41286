#pragma once
// Answers of the host's "isShowModeGameName" switch.
namespace mc {
class APKModeGameName {
 public:
  static constexpr const char* HIDE = "11";
  static constexpr const char* ONE = "1";
  static constexpr const char* TWO = "2";
  static constexpr const char* THREE = "3";
  static constexpr const char* FOUR = "4";
  static constexpr const char* FIVE = "5";
  static constexpr const char* SIX = "6";
};
}  // namespace mc
