// The engine's one UTF-8 decoder, shared by font measuring and UI text editing: what a
// malformed byte turns into decides both how wide text measures and what backspace removes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Utf8.h"

using namespace eng;

namespace {
std::vector<std::uint32_t> Decode(std::string_view s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) out.push_back(utf8::Next(s, i));
  return out;
}
}  // namespace

TEST(Utf8, DecodesWellFormedTextAndReplacesEachBadByte) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::uint32_t> want;
  };
  const Case cases[] = {
      {"one to four bytes", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {'a', 0xE9, 0x4E2D, 0x1F600}},
      {"cut off at the end", "a\xE4\xB8", {'a', 0xFFFD, 0xFFFD}},
      {"stray continuation byte", "\x80z", {0xFFFD, 'z'}},
      {"lead byte without its continuation", "\xC3z", {0xFFFD, 'z'}},
      {"overlong form", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.want) << c.what;
}

TEST(Utf8, EditingStepsOverWholeCharacters) {
  std::string s = "a\xC3\xA9\xE4\xB8\xAD";
  EXPECT_EQ(utf8::CountChars(s), 3u);
  utf8::Truncate(s, 2);
  EXPECT_EQ(s, "a\xC3\xA9");
  EXPECT_TRUE(utf8::PopBack(s));
  EXPECT_EQ(s, "a");
  std::string stray = "a\x80";
  EXPECT_TRUE(utf8::PopBack(stray));
  EXPECT_EQ(stray, "a") << "a stray byte goes alone";
  std::string empty;
  EXPECT_FALSE(utf8::PopBack(empty));
}
