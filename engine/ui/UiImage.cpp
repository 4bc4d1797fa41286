#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace eng {

void UiImage::Reflect(TypeBuilder<UiImage>& b) {
  b.Base<Graphic>()
      .Field("sprite", &UiImage::sprite)
      .Field("uvRect", &UiImage::uvRect)
      .Field("fillMethod", &UiImage::fillMethod)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("fillOrigin", &UiImage::fillOrigin)
      .Field("fillClockwise", &UiImage::fillClockwise);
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
