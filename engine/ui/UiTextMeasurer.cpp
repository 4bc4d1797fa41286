/*
 * Estimates text size without a font by walking the characters once and adding fixed advances.
 * Letters collect in a pending word, which joins the line at a space, newline, non-ASCII character
 * or the end; wrapping is decided only there.
 */
#include "engine/ui/UiTextMeasurer.h"

#include <algorithm>

#include "engine/scene/Utf8.h"

namespace eng {

Vec2 EstimateTextMeasurer::Measure(std::string_view s, float fontSize, float wrapWidth) {
  const float lineHeight = fontSize * 1.2f;
  if (s.empty()) return {0.f, 0.f};
  float widest = 0, line = 0, word = 0;
  int lines = 1;
  auto breakLine = [&] {
    widest = std::max(widest, line);
    line = 0;
    ++lines;
  };
  // Greedy: a word (run of ASCII non-spaces) moves to the next line when it does not fit.
  auto placeWord = [&] {
    if (word <= 0) return;
    // Testing line > 0 keeps a word wider than wrapWidth from leaving an empty line before it; it
    // simply overflows its own line.
    if (wrapWidth > 0 && line > 0 && line + word > wrapWidth) breakLine();
    line += word;
    word = 0;
  };
  for (std::size_t i = 0; i < s.size();) {
    const std::uint32_t cp = utf8::Next(s, i);
    if (cp == '\n') {
      placeWord();
      breakLine();
    } else if (cp == ' ') {
      placeWord();
      line += fontSize * 0.5f;
    } else if (cp < 0x80) {
      word += fontSize * 0.5f;
    } else {
      placeWord();
      word = fontSize;
      placeWord();
    }
  }
  placeWord();
  widest = std::max(widest, line);
  return {widest, lines * lineHeight};
}

EstimateTextMeasurer& EstimateTextMeasurer::Shared() {
  static EstimateTextMeasurer m;
  return m;
}

}  // namespace eng
