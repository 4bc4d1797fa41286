/*
 * Text is decoded one sequence at a time, with SequenceLength as the single check of what is well
 * formed. Next, and through it counting and truncating, steps by that length, or by one byte when
 * it is 0, so each loop moves forward on any input. PopBack finds its lead byte backwards and
 * confirms it with the same check.
 */
#include "engine/scene/Utf8.h"

namespace eng::utf8 {

// Needs i < s.size(). A sequence cut off by the end of s counts as malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n;
  std::uint32_t cp;
  if (b0 < 0x80) return 1;
  if ((b0 >> 5) == 0x6)
    n = 2, cp = b0 & 0x1F;
  else if ((b0 >> 4) == 0xE)
    n = 3, cp = b0 & 0x0F;
  else if ((b0 >> 3) == 0x1E)
    n = 4, cp = b0 & 0x07;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length: C1 81 decodes to 0x41, below the 0x80 minimum for two bytes, so it
  // is rejected.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

std::uint32_t Next(std::string_view s, std::size_t& i) {
  const std::size_t n = SequenceLength(s, i);
  if (n == 0) {
    ++i;
    return 0xFFFD;
  }
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::uint32_t cp = n == 1 ? b0 : n == 2 ? (b0 & 0x1Fu) : n == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
  // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  i += n;
  return cp;
}

std::size_t CountChars(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) Next(s, i);
  return count;
}

bool PopBack(std::string& s) {
  if (s.empty()) return false;
  std::size_t i = s.size() - 1;
  // Step back over continuation bytes to the lead byte (at most three).
  while (i > 0 && s.size() - i < 4 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  if (SequenceLength(s, i) != s.size() - i) i = s.size() - 1;  // a stray byte goes alone
  s.erase(i);
  return true;
}

void Truncate(std::string& s, std::size_t maxChars) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < s.size() && count < maxChars; ++count) Next(s, i);
  if (i < s.size()) s.erase(i);
}

}  // namespace eng::utf8
