#pragma once
// A UTF-8 label. The renderer lays the glyphs out inside the rect (alignment, wrapping); best
// fit picks the largest whole font size between minSize and maxSize at which the text fits.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class UiTextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;
  UiTextAnchor alignment = UiTextAnchor::UpperLeft;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;
  // A rim of outlineColor around the glyphs, outlineWidth local units wide (0 or a clear colour:
  // none), so a number reads over any ground; bold thickens the strokes. Both draw the same
  // text again around it, so every copy shares one rasterised texture.
  Vec4 outlineColor{0.f};
  float outlineWidth = 0;
  bool bold = false;

  static void Reflect(TypeBuilder<Text>& b);
  void Emit(UiEmitContext& ctx) const override;

  // The font size the text is drawn at in a box of that size (local units).
  float FittedSize(std::string_view shown, Vec2 box, UiTextMeasurer& m) const;
  // Size of the whole text at fontSize, wrapped to width when wrap is on and width > 0.
  Vec2 PreferredSize(UiTextMeasurer& m, float width = 0) const;

 protected:
  // The outline and bold copies first, then the text itself, added last (rich text styles it).
  void EmitText(UiEmitContext& ctx, std::string_view shown, float size) const;

 private:
  void EmitCopy(UiEmitContext& ctx, UiStringRange text, float size, Vec2 shift, const Vec4& colour) const;

  // Best fit measures several sizes; remember the last answer until something it depends on
  // changes.
  mutable std::string fitText_;
  mutable Vec2 fitBox_{-1.f};
  mutable Vec3 fitParams_{-1.f};  // min size, max size, wrap
  mutable float fitSize_ = 0;
};

}  // namespace eng
