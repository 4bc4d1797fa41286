/*
 * Escapes the start of a text for logging; maxBytes limits the input bytes, so the result can be
 * longer.
 */
#include "game/save/LogExcerpt.h"

#include <algorithm>

namespace mc {

std::string LogExcerpt::Of(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(std::min(text.size(), maxBytes) + 32);
  const std::size_t shown = std::min(text.size(), maxBytes);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, so a literal \x0A in the text differs from an escaped newline.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace mc
