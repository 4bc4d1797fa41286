/*
 * Builds the lists a renderer reads for one frame. Points, text bytes and colour runs are appended
 * to shared pools, and draws hold offsets into them, which stay right when a pool reallocates.
 * Quads and texts also get an entry in ui, which keeps their painting order across both kinds.
 */
#include "engine/render/RenderFrame.h"

namespace eng {

// Camera, light, fog, sky, viewport and canvas size keep their values.
void RenderFrame::Clear() {
  meshes.clear();
  linePoints.clear();
  lines.clear();
  particles.clear();
  quads.clear();
  texts.clear();
  ui.clear();
  textPool.clear();
  colorRuns.clear();
}

void RenderFrame::AddLine(std::span<const glm::vec3> points, float width, glm::vec4 color) {
  if (points.size() < 2) return;
  LineDraw l;
  l.firstPoint = static_cast<std::uint32_t>(linePoints.size());
  l.pointCount = static_cast<std::uint32_t>(points.size());
  l.width = width;
  l.color = color;
  linePoints.insert(linePoints.end(), points.begin(), points.end());
  lines.push_back(l);
}

// The reference holds only until the next AddQuad, which may move the vector.
UiQuad& RenderFrame::AddQuad(const UiRect& rect, glm::vec4 color, TextureHandle texture) {
  ui.push_back({UiItemKind::Quad, static_cast<std::uint32_t>(quads.size())});
  UiQuad& q = quads.emplace_back();
  q.rect = rect;
  q.color = color;
  q.texture = texture;
  return q;
}

UiText& RenderFrame::AddText(std::string_view utf8, const UiRect& rect, float fontSize, glm::vec4 color,
                             TextAlign align, TextVAlign valign) {
  ui.push_back({UiItemKind::Text, static_cast<std::uint32_t>(texts.size())});
  UiText& t = texts.emplace_back();
  t.textOffset = static_cast<std::uint32_t>(textPool.size());
  t.textLength = static_cast<std::uint32_t>(utf8.size());
  textPool.append(utf8);
  t.firstRun = static_cast<std::uint32_t>(colorRuns.size());
  t.rect = rect;
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  t.valign = valign;
  return t;
}

void RenderFrame::AddColorRun(std::uint32_t start, std::uint32_t length, glm::vec4 color) {
  if (texts.empty()) return;
  UiText& t = texts.back();
  if (start >= t.textLength) return;
  // With 10 bytes, start 7 and length 5 this leaves 3; subtracting avoids the overflow start +
  // length could have.
  if (length > t.textLength - start) length = t.textLength - start;
  colorRuns.push_back({start, length, color});
  ++t.runCount;
}

}  // namespace eng
