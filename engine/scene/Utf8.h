#pragma once
// The one UTF-8 decoder of the engine: stepping through text for measuring and line breaking,
// counting characters for limits, removing the last one for backspace. Malformed bytes (also
// overlong forms and surrogates) read as U+FFFD one byte at a time, never passed on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Length of the well-formed sequence starting at s[i], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i);
// Decodes the character at s[i] and advances i; a malformed byte reads as U+FFFD and advances one.
std::uint32_t Next(std::string_view s, std::size_t& i);
std::size_t CountChars(std::string_view s);
// Removes the last character; false when s was empty.
bool PopBack(std::string& s);
// Keeps at most maxChars characters.
void Truncate(std::string& s, std::size_t maxChars);

// Characters that may start or end a line on their own (CJK ideographs, kana, full-width forms).
inline bool IsCjkBreakable(std::uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace eng::utf8
