/*
 * Names the text codes of one host switch; they are strings, not numbers, and ALL is "11", the
 * answer ADHelper gives without a manager.
 */
#pragma once
// Answers of the host's "isShowModeGame" switch.
namespace mc {
class APKModeGame {
 public:
  static constexpr const char* ALL = "11";
  static constexpr const char* ONE = "1";
  static constexpr const char* TWO = "2";
  static constexpr const char* THREE = "3";
  static constexpr const char* FOUR = "4";
  static constexpr const char* FIVE = "5";
  static constexpr const char* SIX = "6";
  static constexpr const char* SEVEN = "7";
  static constexpr const char* EIGHT = "8";
  static constexpr const char* NIGHT = "9";
};
}  // namespace mc
