#pragma once
// The languages the game's texts come in. Chinese is the one it ships in.
#include <optional>
#include <string_view>

namespace mc {

enum class Language { Chinese = 0, English = 1 };

// "zh" and "en", as the command line and the stored setting write them.
constexpr std::string_view LanguageCode(Language l) { return l == Language::English ? "en" : "zh"; }
constexpr std::optional<Language> LanguageFromCode(std::string_view code) {
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

}  // namespace mc
