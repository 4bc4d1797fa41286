/*
 * Draws a label as one or more text entries that share a single pooled string. Emit works out the
 * box in local units, FittedSize chooses a size for it, and EmitText adds the copies back to
 * front, because later entries are painted over earlier ones. EmitCopy then converts each copy to
 * draw-list units.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace eng {

void Text::Reflect(TypeBuilder<Text>& b) {
  b.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize)
      .Field("maxSize", &Text::maxSize)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("bold", &Text::bold);
}

float Text::FittedSize(std::string_view shown, Vec2 box, UiTextMeasurer& m) const {
  if (!bestFit) return fontSize;
  const Vec3 params{minSize, maxSize, wrap ? 1.f : 0.f};
  // The key holds the string, the box and the limits with the wrap flag, so an unchanged label
  // skips the measuring.
  if (shown == fitText_ && box == fitBox_ && params == fitParams_) return fitSize_;
  int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
  if (hi < lo) hi = lo;
  // The largest size that fits; the minimum when none does.
  int best = lo;
  // Bisection relies on the text growing with its size. From 10 to 40 the first try is 25; if that
  // fits, the next is 33, otherwise 17.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const Vec2 s = m.Measure(shown, static_cast<float>(mid), wrap ? box.x : 0.f);
    // The small slack keeps float rounding from rejecting a text that exactly fills its box.
    if (s.x <= box.x + 0.01f && s.y <= box.y + 0.01f) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  fitText_.assign(shown);
  fitBox_ = box;
  fitParams_ = params;
  fitSize_ = static_cast<float>(best);
  return fitSize_;
}

Vec2 Text::PreferredSize(UiTextMeasurer& m, float width) const {
  return m.Measure(text, fontSize, wrap ? width : 0.f);
}

void Text::EmitCopy(UiEmitContext& ctx, UiStringRange text, float size, Vec2 shift, const Vec4& colour) const {
  UiDrawText& t = ctx.list.AddText(ctx.source);
  t.text = text;
  UiRectF r = ctx.rect;
  r.x += shift.x;
  r.y += shift.y;
  t.rect = ctx.ToDraw(r);
  t.fontSize = size * ctx.scale.y * ctx.unit;
  t.color = colour;
  const int a = static_cast<int>(alignment);
  // Anchors run row by row, three to a row, in the order of the align enums. MiddleRight is 5: 5 %
  // 3 = 2 gives Right and 5 / 3 = 1 gives Middle. Reordering any of these enums breaks this.
  t.align = static_cast<UiHAlign>(a % 3);
  t.valign = static_cast<UiVAlign>(a / 3);
  t.wrap = wrap;
  ctx.ApplyClip(t);
}

void Text::EmitText(UiEmitContext& ctx, std::string_view shown, float size) const {
  if (shown.empty()) return;
  const UiStringRange str = ctx.list.AddString(shown);
  const Vec4 colour = DrawColor(ctx.alpha);
  // Faux bold: the glyphs again a few hundredths of the size to the right.
  const float boldShift = bold ? size * 0.045f * std::abs(ctx.scale.x) : 0.f;
  if (outlineWidth > 0 && outlineColor.a > 0) {
    Vec4 rim = outlineColor;
    // The rim takes on the text's alpha, so both fade together.
    rim.a *= colour.a;
    const float wx = outlineWidth * std::abs(ctx.scale.x), wy = outlineWidth * std::abs(ctx.scale.y);
    // Eight directions make the rim even; the bold copy's own rim is the right-hand column.
    constexpr float kDiag = 0.7071f;
    const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiag, kDiag}, {-kDiag, kDiag}, {kDiag, -kDiag}, {-kDiag, -kDiag}};
    for (const Vec2& d : dirs)
      EmitCopy(ctx, str, size, {d.x * wx + (d.x > 0 ? boldShift : 0.f), d.y * wy}, rim);
  }
  if (boldShift > 0) EmitCopy(ctx, str, size, {boldShift, 0.f}, colour);
  EmitCopy(ctx, str, size, {0.f, 0.f}, colour);
}

void Text::Emit(UiEmitContext& ctx) const {
  // The rect already includes the node scale while font sizes are local, so it is divided out: 300
  // wide at scale 2 fits a box of 150. A zero scale gives an empty box instead of a division by
  // zero.
  const Vec2 box{ctx.scale.x != 0 ? ctx.rect.w / ctx.scale.x : 0.f,
                 ctx.scale.y != 0 ? ctx.rect.h / ctx.scale.y : 0.f};
  EmitText(ctx, text, FittedSize(text, box, ctx.measurer));
}

}  // namespace eng
