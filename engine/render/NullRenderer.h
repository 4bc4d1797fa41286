#pragma once
// A renderer that draws nothing but keeps every resource's bookkeeping and counts what each frame
// asked for, so headless runs and tests go through the same calls as the window.
#include "engine/render/Renderer.h"
#include "engine/render/ResourceTable.h"

namespace eng {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(std::string fontPath = FontLibrary::DefaultFontPath()) : fonts_(std::move(fontPath)) {}

  MeshHandle CreateMesh(const Mesh& mesh) override;
  void ReleaseMesh(MeshHandle mesh) override { meshes_.Remove(mesh.id); }
  TextureHandle CreateTexture(const Image& image) override;
  void ReleaseTexture(TextureHandle texture) override { textures_.Remove(texture.id); }
  glm::ivec2 TextureSize(TextureHandle texture) const override;
  void Render(const RenderFrame& frame) override;
  const RenderStats& Stats() const override { return stats_; }
  FontLibrary& Fonts() override { return fonts_; }

  std::size_t MeshCount() const { return meshes_.Size(); }
  std::size_t TextureCount() const { return textures_.Size(); }

 private:
  ResourceTable<std::uint32_t> meshes_;     // triangle count
  ResourceTable<glm::ivec2> textures_;      // size
  RenderStats stats_;
  FontLibrary fonts_;
};

}  // namespace eng
