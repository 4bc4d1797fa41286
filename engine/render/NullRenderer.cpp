/*
 * Stands in for drawing by keeping only each mesh's triangle count and each texture's size, then
 * tallying what a frame asks for.
 */
#include "engine/render/NullRenderer.h"

namespace eng {

MeshHandle NullRenderer::CreateMesh(const Mesh& mesh) {
  return {meshes_.Add(static_cast<std::uint32_t>(mesh.TriangleCount()))};
}

TextureHandle NullRenderer::CreateTexture(const Image& image) {
  if (image.Empty()) return {};
  return {textures_.Add({image.width, image.height})};
}

glm::ivec2 NullRenderer::TextureSize(TextureHandle texture) const {
  const auto* s = textures_.Find(texture.id);
  return s ? *s : glm::ivec2(0);
}

void NullRenderer::Render(const RenderFrame& frame) {
  // The frame count is carried across the reset; the other statistics describe the latest frame
  // alone.
  const std::uint64_t frames = stats_.frames + 1;
  stats_ = RenderStats{};
  stats_.frames = frames;
  for (const auto& d : frame.meshes) {
    const auto* tris = meshes_.Find(d.mesh.id);
    if (!tris || (d.material.texture && !textures_.Find(d.material.texture.id))) {
      ++stats_.skipped;
      // A missing mesh draws nothing, but a missing texture still counts as a draw: it adds to
      // both skipped and meshDraws. Missing both adds one skip.
      if (!tris) continue;
    }
    ++stats_.meshDraws;
    stats_.triangles += *tris;
  }
  stats_.lines = static_cast<std::uint32_t>(frame.lines.size());
  stats_.particles = static_cast<std::uint32_t>(frame.particles.size());
  for (const auto& item : frame.ui) {
    if (item.kind == UiItemKind::Quad) {
      ++stats_.uiQuads;
      const auto& q = frame.quads[item.index];
      // An unset texture is a plain quad, not a skip.
      if (q.texture && !textures_.Find(q.texture.id)) ++stats_.skipped;
    } else {
      ++stats_.uiTexts;
    }
  }
}

}  // namespace eng
