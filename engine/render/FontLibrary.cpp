/*
 * Measures UTF-8 text and breaks it into lines with SDL_ttf. Sizes go through PixelSize to a whole
 * pixel size, for which Font opens the font once and keeps it until the destructor. Layout finds
 * the breaks by adding up Advance per character, takes each finished line's width from LineWidth,
 * and Measure sums up its result. Without a usable font, the same paths run on estimated widths.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/scene/Log.h"
#include "engine/scene/Utf8.h"

namespace eng {

std::string FontLibrary::DefaultFontPath() {
  const char* system = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::error_code ec;
  if (std::filesystem::exists(system, ec)) return system;
  return "assets/fonts/wqy-microhei.ttc";
}

FontLibrary::FontLibrary(std::string fontPath) : path_(std::move(fontPath)) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf: ") + TTF_GetError() + "; text is measured by estimate");
    return;
  }
  // Open once now so a missing font is reported at start, not on the first label.
  if (TTF_Font* f = TTF_OpenFont(path_.c_str(), 32)) {
    fonts_.push_back({32, f});
    ok_ = true;
  } else {
    Log::Error("Cannot open font " + path_ + " (" + TTF_GetError() + "); text is measured by estimate");
  }
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit, which ends the library they belong to.
  for (auto& s : fonts_) TTF_CloseFont(s.font);
  TTF_Quit();
}

int FontLibrary::PixelSize(float fontSize) {
  // Rounds to the nearest whole size: 12.6 gives 13, and 0 is raised to 1.
  return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
}

TTF_Font* FontLibrary::Font(int px) {
  if (!ok_) return nullptr;
  for (auto& s : fonts_) {
    if (s.px == px) return s.font;
  }
  TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
  if (!f) return nullptr;
  fonts_.push_back({px, f});
  return f;
}

float FontLibrary::Advance(TTF_Font* font, std::uint32_t cp, int px) {
  if (font) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
      return static_cast<float>(advance);
    }
  }
  // Also used when the font gives no metrics for a character.
  return static_cast<float>(px) * (cp < 0x80 ? 0.5f : 1.0f);
}

float FontLibrary::LineHeight(float fontSize) {
  const int px = PixelSize(fontSize);
  if (TTF_Font* f = Font(px)) return static_cast<float>(TTF_FontLineSkip(f));
  return std::ceil(static_cast<float>(px) * 1.2f);
}

float FontLibrary::LineWidth(std::string_view utf8, float fontSize) {
  const int px = PixelSize(fontSize);
  TTF_Font* f = Font(px);
  if (f) {
    scratch_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0) return static_cast<float>(w);
  }
  float w = 0;
  for (std::size_t i = 0; i < utf8.size();) w += Advance(nullptr, utf8::Next(utf8, i), px);
  return w;
}

void FontLibrary::Layout(std::string_view text, float fontSize, float wrapWidth, std::vector<TextLine>& out) {
  out.clear();
  const int px = PixelSize(fontSize);
  TTF_Font* font = Font(px);
  std::size_t lineStart = 0;
  auto emit = [&](std::size_t begin, std::size_t end) {
    // Spaces where a line was broken do not count towards its width.
    while (end > begin && text[end - 1] == ' ') --end;
    TextLine l;
    l.start = static_cast<std::uint32_t>(begin);
    l.length = static_cast<std::uint32_t>(end - begin);
    l.width = LineWidth(text.substr(begin, end - begin), fontSize);
    out.push_back(l);
  };
  float width = 0;
  std::size_t breakAt = std::string_view::npos;  // best place to break the current line
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t charStart = i;
    const std::uint32_t cp = utf8::Next(text, i);
    if (cp == '\n') {
      emit(lineStart, charStart);
      lineStart = i;
      width = 0;
      breakAt = std::string_view::npos;
      continue;
    }
    const float advance = Advance(font, cp, px);
    // A line keeps at least one character even if that alone is too wide, so the loop moves on.
    // Spaces never start a break. With 5 px per character and wrapWidth 22, "ab cd" overflows at d
    // (25): the cut falls after the space, "ab" is emitted, and c is measured again as 5.
    if (wrapWidth > 0 && width + advance > wrapWidth && charStart > lineStart && cp != ' ') {
      std::size_t cut = breakAt != std::string_view::npos ? breakAt : charStart;
      // A CJK character can start a line itself, so the cut goes right before it.
      if (utf8::IsCjkBreakable(cp)) cut = charStart;
      emit(lineStart, cut);
      lineStart = cut;
      while (lineStart < text.size() && text[lineStart] == ' ') ++lineStart;
      // Measure again what moved to the new line.
      width = 0;
      for (std::size_t k = lineStart; k < charStart;) width += Advance(font, utf8::Next(text, k), px);
      breakAt = std::string_view::npos;
    }
    width += advance;
    if (cp == ' ') breakAt = i;
    if (utf8::IsCjkBreakable(cp)) breakAt = i;
  }
  // The last line has no break after it; empty text or a final '\n' gives an empty line here.
  emit(lineStart, text.size());
}

glm::vec2 FontLibrary::Measure(std::string_view utf8, float fontSize, float wrapWidth) {
  if (utf8.empty()) return {0, 0};
  Layout(utf8, fontSize, wrapWidth, scratchLines_);
  float w = 0;
  for (const auto& l : scratchLines_) w = std::max(w, l.width);
  return {w, LineHeight(fontSize) * static_cast<float>(scratchLines_.size())};
}

}  // namespace eng
