/*
 * Draws tagged text as one plain string plus styled runs over its byte ranges. The accessors and
 * Emit go through Parse, which refills the mutable cache only when the text, colour or font size
 * differs from the last parse.
 */
#include "engine/ui/RichText.h"

namespace eng {

void RichText::Parse() const {
  const RichTextStyle base{color, fontSize, false};
  if (parsed_ && parsedFrom_ == text && parsedBase_ == base) return;
  RichTextParser::Parse(text, base, plain_, spans_);
  parsedFrom_ = text;
  parsedBase_ = base;
  parsed_ = true;
}

const std::string& RichText::PlainText() const {
  Parse();
  return plain_;
}

const std::vector<RichTextSpan>& RichText::Spans() const {
  Parse();
  return spans_;
}

void RichText::Emit(UiEmitContext& ctx) const {
  Parse();
  const Vec2 box{ctx.scale.x != 0 ? ctx.rect.w / ctx.scale.x : 0.f,
                 ctx.scale.y != 0 ? ctx.rect.h / ctx.scale.y : 0.f};
  const float size = FittedSize(plain_, box, ctx.measurer);
  const std::size_t before = ctx.list.texts.size();
  EmitText(ctx, plain_, size);
  // With no new text entry, the runs below would have nothing to style.
  if (ctx.list.texts.size() == before) return;
  // Tag sizes scale with best fit like the base size does.
  const float k = (fontSize > 0 ? size / fontSize : 1.f) * ctx.scale.y * ctx.unit;
  for (const RichTextSpan& s : spans_) {
    // The span's style already holds the base or tag colour, so only tint and alpha remain.
    Vec4 c = s.style.color * tint();
    c.a *= ctx.alpha * shownAlpha();
    ctx.list.AddRun({s.start, s.length, c, s.style.fontSize * k, s.style.bold});
  }
}

}  // namespace eng
