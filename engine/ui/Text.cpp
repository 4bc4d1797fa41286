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
      .Field("maxSize", &Text::maxSize);
}

float Text::FittedSize(std::string_view shown, Vec2 box, UiTextMeasurer& m) const {
  if (!bestFit) return fontSize;
  const Vec3 params{minSize, maxSize, wrap ? 1.f : 0.f};
  if (shown == fitText_ && box == fitBox_ && params == fitParams_) return fitSize_;
  int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
  if (hi < lo) hi = lo;
  // The largest size that fits; the minimum when none does.
  int best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const Vec2 s = m.Measure(shown, static_cast<float>(mid), wrap ? box.x : 0.f);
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

void Text::EmitText(UiEmitContext& ctx, std::string_view shown, float size) const {
  if (shown.empty()) return;
  UiDrawText& t = ctx.list.AddText(ctx.source);
  t.text = ctx.list.AddString(shown);
  t.rect = ctx.ToDraw(ctx.rect);
  t.fontSize = size * ctx.scale.y * ctx.unit;
  t.color = DrawColor(ctx.alpha);
  const int a = static_cast<int>(alignment);
  t.align = static_cast<UiHAlign>(a % 3);
  t.valign = static_cast<UiVAlign>(a / 3);
  t.wrap = wrap;
  ctx.ApplyClip(t);
}

void Text::Emit(UiEmitContext& ctx) const {
  const Vec2 box{ctx.scale.x != 0 ? ctx.rect.w / ctx.scale.x : 0.f,
                 ctx.scale.y != 0 ? ctx.rect.h / ctx.scale.y : 0.f};
  EmitText(ctx, text, FittedSize(text, box, ctx.measurer));
}

}  // namespace eng
