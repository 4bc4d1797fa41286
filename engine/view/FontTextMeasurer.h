#pragma once
// UI layout measures text with the renderer's font, so best-fit sizes and wrapped lines match
// what the window draws (headless runs measure with the same font through SDL_ttf).
#include "engine/render/FontLibrary.h"
#include "engine/ui/UiTextMeasurer.h"

namespace eng {

class FontTextMeasurer final : public UiTextMeasurer {
 public:
  explicit FontTextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  Vec2 Measure(std::string_view utf8, float fontSize, float wrapWidth) override {
    return fonts_.Measure(utf8, fontSize, wrapWidth);
  }

 private:
  FontLibrary& fonts_;
};

}  // namespace eng
