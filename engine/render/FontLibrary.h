#pragma once
// The UI font (WenQuanYi Micro Hei, for Chinese and Latin) through SDL_ttf, which needs no window:
// measuring and line breaking work headless, so UI layout is the same with or without a screen.
// Sizes are in pixels of the font's em; the renderer asks for the size it will rasterise at.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

struct _TTF_Font;

namespace eng {

struct TextLine {
  std::uint32_t start = 0;  // byte range in the laid-out text, without the break character
  std::uint32_t length = 0;
  float width = 0;
};

class FontLibrary {
 public:
  // The system font if installed, else the copy under assets/fonts/ of the working tree.
  static std::string DefaultFontPath();

  explicit FontLibrary(std::string fontPath = DefaultFontPath());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when the font could not be opened; measuring then falls back to an estimate (half an
  // em per Latin character, one em per other character) so layout still works.
  bool Ok() const { return ok_; }
  const std::string& Path() const { return path_; }

  // Size of the text in pixels at that font size; wrapWidth > 0 breaks lines to fit it.
  glm::vec2 Measure(std::string_view utf8, float fontSize, float wrapWidth = 0);
  // Splits into lines at '\n' and, with wrapWidth > 0, between words or CJK characters.
  void Layout(std::string_view utf8, float fontSize, float wrapWidth, std::vector<TextLine>& out);
  float LineHeight(float fontSize);
  float LineWidth(std::string_view utf8, float fontSize);

  // The SDL_ttf font at a whole pixel size (1..512), opened on first use; null without a font.
  _TTF_Font* Font(int pixelSize);
  static int PixelSize(float fontSize);

 private:
  float Advance(_TTF_Font* font, std::uint32_t codepoint, int px);

  std::string path_;
  bool ok_ = false;
  struct Sized {
    int px;
    _TTF_Font* font;
  };
  std::vector<Sized> fonts_;
  std::vector<TextLine> scratchLines_;
  std::string scratch_;  // NUL-terminated copies for SDL_ttf, reused
};

}  // namespace eng
