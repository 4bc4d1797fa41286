#include "engine/view/UiFrameWriter.h"

#include <cmath>

#include "engine/view/TextureCache.h"

namespace eng {
namespace {

UiRect ToRect(const UiDrawRect& r) { return {r.x, r.y, r.w, r.h}; }

// The renderer sweeps radial fills clockwise from the top of the quad. Turning the quad moves
// where the sweep starts: half a turn (with the texture turned back through its uvs) serves any
// quad; a quarter turn keeps the rect only when it is square and untextured.
void ApplyRadial(const UiDrawQuad& in, UiQuad& out) {
  out.fill = FillMode::Radial;
  out.fillAmount = in.fillAmount;
  out.fillFromEnd = !in.fillClockwise;
  switch (in.fillOrigin) {
    case 0:  // bottom
      out.rotationDegrees = 180;
      out.uv = {in.uv.z, in.uv.w, in.uv.x, in.uv.y};
      break;
    case 1:  // right
    case 3:  // left
      if (!out.texture && std::abs(in.rect.w - in.rect.h) < 0.5f) out.rotationDegrees = in.fillOrigin == 1 ? 90.f : 270.f;
      break;
    default: break;  // top: the renderer's own start
  }
}

TextAlign ToAlign(UiHAlign a) {
  switch (a) {
    case UiHAlign::Center: return TextAlign::Center;
    case UiHAlign::Right: return TextAlign::Right;
    default: return TextAlign::Left;
  }
}

TextVAlign ToVAlign(UiVAlign a) {
  switch (a) {
    case UiVAlign::Middle: return TextVAlign::Middle;
    case UiVAlign::Bottom: return TextVAlign::Bottom;
    default: return TextVAlign::Top;
  }
}

}  // namespace

void UiFrameWriter::Append(const UiDrawList& list, RenderFrame& frame, TextureCache& textures) {
  for (const UiDrawItem& item : list.items) {
    if (item.kind == UiDrawKind::Quad) {
      const UiDrawQuad& q = list.quads[item.index];
      // The renderer reads an empty clip as "not clipped"; clipped away entirely means not drawn.
      if (q.clipped && q.clip.Empty()) continue;
      UiQuad& out = frame.AddQuad(ToRect(q.rect), q.color, textures.Get(list.TextureOf(q)));
      out.uv = q.uv;
      out.rotationDegrees = q.rotationDegrees;
      if (q.fill == UiDrawFill::Radial360) ApplyRadial(q, out);
      if (q.clipped) out.clip = ToRect(q.clip);
      continue;
    }
    const UiDrawText& t = list.texts[item.index];
    if (t.clipped && t.clip.Empty()) continue;
    UiText& out = frame.AddText(list.TextOf(t), ToRect(t.rect), t.fontSize, t.color, ToAlign(t.align), ToVAlign(t.valign));
    out.wrap = t.wrap;
    if (t.clipped) out.clip = ToRect(t.clip);
    for (const UiDrawRun& r : list.RunsOf(t)) frame.AddColorRun(r.start, r.length, r.color);
  }
}

}  // namespace eng
