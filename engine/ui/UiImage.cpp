#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace eng {

void UiImage::Reflect(TypeBuilder<UiImage>& b) {
  b.Base<Graphic>()
      .Field("sprite", &UiImage::sprite)
      .Field("uvRect", &UiImage::uvRect)
      .Field("fillMethod", &UiImage::fillMethod)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("fillOrigin", &UiImage::fillOrigin)
      .Field("fillClockwise", &UiImage::fillClockwise)
      .Field("type", &UiImage::type)
      .Field("border", &UiImage::border)
      .Field("spriteSize", &UiImage::spriteSize)
      .Field("borderScale", &UiImage::borderScale)
      .Field("fillCenter", &UiImage::fillCenter);
}

bool UiImage::Sliced() const {
  return type == UiImageType::Sliced && !sprite.empty() && spriteSize.x > 0 && spriteSize.y > 0 &&
         fillMethod != UiFillMethod::Radial360;
}

void UiImage::EmitSliced(UiEmitContext& ctx, const UiRectF& r) const {
  // Border widths on the canvas, and as parts of the uv rect; left/right shrink alike when the
  // rect is narrower than both together, and so do bottom/top.
  float l = border.x * borderScale * std::abs(ctx.scale.x), rr = border.z * borderScale * std::abs(ctx.scale.x);
  float b = border.y * borderScale * std::abs(ctx.scale.y), t = border.w * borderScale * std::abs(ctx.scale.y);
  if (l + rr > r.w && l + rr > 0) {
    const float k = r.w / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.h && b + t > 0) {
    const float k = r.h / (b + t);
    b *= k;
    t *= k;
  }
  const float du = (uvRect[2] - uvRect[0]) / spriteSize.x, dv = (uvRect[3] - uvRect[1]) / spriteSize.y;
  // Columns left to right and rows bottom to top, in canvas pixels and in uv (v0 at the top).
  const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
  const float us[4] = {uvRect[0], uvRect[0] + border.x * du, uvRect[2] - border.z * du, uvRect[2]};
  const float vs[4] = {uvRect[3], uvRect[3] - border.y * dv, uvRect[1] + border.w * dv, uvRect[1]};
  const UiStringRange tex = ctx.list.AddString(sprite);
  const Vec4 colour = DrawColor(ctx.alpha);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const UiRectF piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (piece.Empty() || (row == 1 && col == 1 && !fillCenter)) continue;
      UiDrawQuad& q = ctx.list.AddQuad(ctx.source);
      q.rect = ctx.ToDraw(piece);
      q.color = colour;
      q.texture = tex;
      q.uv = {us[col], vs[row + 1], us[col + 1], vs[row]};
      ctx.ApplyClip(q);
    }
}

void UiImage::Emit(UiEmitContext& ctx) const {
  UiRectF r = ctx.rect;
  Vec4 uv = uvRect;  // v0 is the top edge of the sprite, so y-up layout and v run opposite ways
  const float f = std::clamp(fillAmount, 0.f, 1.f);
  if (fillMethod != UiFillMethod::None && f <= 0) return;
  if (fillMethod == UiFillMethod::Horizontal) {
    const float du = (uv[2] - uv[0]) * f;
    if (fillOrigin == 1) {
      r.x = r.xMax() - r.w * f;
      uv[0] = uv[2] - du;
    } else {
      uv[2] = uv[0] + du;
    }
    r.w *= f;
  } else if (fillMethod == UiFillMethod::Vertical) {
    const float dv = (uv[3] - uv[1]) * f;
    if (fillOrigin == 1) {  // from the top down
      r.y = r.yMax() - r.h * f;
      uv[3] = uv[1] + dv;
    } else {
      uv[1] = uv[3] - dv;
    }
    r.h *= f;
  }
  if (r.Empty()) return;
  if (Sliced()) {
    EmitSliced(ctx, r);
    return;
  }
  UiDrawQuad& q = ctx.list.AddQuad(ctx.source);
  q.rect = ctx.ToDraw(r);
  q.color = DrawColor(ctx.alpha);
  if (!sprite.empty()) q.texture = ctx.list.AddString(sprite);
  q.uv = uv;
  // A turned widget (a spinning loading icon) turns its picture; z turns counter-clockwise.
  if (ctx.source) q.rotationDegrees = -ctx.source->transform()->eulerAngles().z;
  if (fillMethod == UiFillMethod::Radial360) {
    q.fill = UiDrawFill::Radial360;
    q.fillAmount = f;
    q.fillOrigin = std::clamp(fillOrigin, 0, 3);
    q.fillClockwise = fillClockwise;
  }
  ctx.ApplyClip(q);
}

}  // namespace eng
