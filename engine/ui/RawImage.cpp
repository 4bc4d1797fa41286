/*
 * Emits one tinted quad covering the rect, clipped by the context, or nothing when the rect is
 * empty.
 */
#include "engine/ui/RawImage.h"

namespace eng {

void RawImage::Emit(UiEmitContext& ctx) const {
  if (ctx.rect.Empty()) return;
  UiDrawQuad& q = ctx.list.AddQuad(ctx.source);
  q.rect = ctx.ToDraw(ctx.rect);
  q.color = DrawColor(ctx.alpha);
  if (!texture.empty()) q.texture = ctx.list.AddString(texture);
  q.uv = uvRect;
  ctx.ApplyClip(q);
}

}  // namespace eng
