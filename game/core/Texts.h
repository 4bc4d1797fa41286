#pragma once
// The one table every text on screen comes from: a key gives the text of the current language.
// The tables are content (`Texts_zh`, `Texts_en` in the catalog), read on first use from the
// world's assets; the Chinese table is also built into the program, so a world without content
// (or with a damaged table) still shows the shipped texts. A key the current language lacks is
// logged once and shows its Chinese text; a key no table has is logged once and shows itself.
// The language belongs to one world (one run): a new world starts in Chinese.
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Format.h"
#include "game/core/Language.h"

namespace mc {

class Texts {
 public:
  static constexpr const char* ChineseKey = "Texts_zh";
  static constexpr const char* EnglishKey = "Texts_en";

  // The text of `key` in the current language; the reference stays valid for the run.
  static const std::string& Get(std::string_view key);
  // The text of `key` in the current language only, or null: for texts that have a fallback of
  // their own.
  static const std::string* Find(std::string_view key);
  template <class... A>
  static std::string Format(std::string_view key, const A&... args) {
    return eng::Format(Get(key), args...);
  }

  static Language Current();
  // The player's choice: switches at once and tells every follower (Changed).
  static void Use(Language language);
  // The stored setting read at start-up: ignored when the command line chose the language.
  static void UseStored(Language language);
  // The command line's choice for this run.
  static void Pin(Language language);
  // Raised after the language changed; labels that show a table text follow it.
  static eng::Event<>& Changed();

  // The Chinese table built into the program (the shipped texts, for a world without content).
  static std::string_view BuiltInChinese();
};

}  // namespace mc
