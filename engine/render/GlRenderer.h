#pragma once
// The OpenGL ES 3.0 renderer: the shadow map from the light, opaque meshes, the sky behind them,
// the route lines, transparent meshes back to front, particles as billboards (into a texture,
// then smoothed along its edges onto the screen), then the UI in painter's order and the debug
// overlay on top. The 3D pass keeps to the camera's pixel rect; the clear colour, the smoothing
// pass and the UI cover the whole window. Meshes are drawn in instanced batches (MeshBatcher),
// what lies out of sight left out.
// It needs a current GLES 3 context (SdlPlatform makes one) and draws into the default framebuffer.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/GlStateCache.h"
#include "engine/render/GlTextCache.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceTable.h"

namespace eng {

class DebugOverlay;

class GlRenderer final : public Renderer {
 public:
  // Returns nothing (with the reason logged) if the shaders do not build on this context.
  static std::unique_ptr<GlRenderer> Create(std::string fontPath = FontLibrary::DefaultFontPath());
  ~GlRenderer() override;

  MeshHandle CreateMesh(const Mesh& mesh) override;
  void ReleaseMesh(MeshHandle mesh) override;
  TextureHandle CreateTexture(const Image& image) override;
  void ReleaseTexture(TextureHandle texture) override;
  glm::ivec2 TextureSize(TextureHandle texture) const override;
  void Render(const RenderFrame& frame) override;
  const RenderStats& Stats() const override { return stats_; }
  FontLibrary& Fonts() override { return fonts_; }

  // Drawn last in every frame when set; not owned.
  void SetOverlay(DebugOverlay* overlay) { overlay_ = overlay; }
  // Smooths the 3D scene's edges in a pass after it (on by default); the UI is drawn after it,
  // untouched. Off on a context that cannot render to a texture.
  void SetEdgeSmoothing(bool on) { smoothEdges_ = on; }
  // Waits for the GPU after each pass and keeps its time in the stats (benchmarks only: the waits
  // cost the overlap of CPU and GPU work).
  void SetPassTiming(bool on) { passTiming_ = on; }

  // Reads back what the last Render drew (call before the platform presents the frame).
  Image ReadPixels() const;
  bool SaveScreenshot(const std::string& path) const;

 private:
  explicit GlRenderer(std::string fontPath);
  bool Init();

  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    glm::vec3 centre{0};  // a sphere around the vertices, for culling
    float radius = 0;
    std::uint64_t bytes = 0;
  };
  struct GpuTexture {
    unsigned id = 0;
    glm::ivec2 size{0};
    std::uint64_t bytes = 0;
  };
  struct ColorVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
  };
  struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec2 local;
    glm::vec4 color;
    glm::vec4 fill;  // mode, amount, from-end, text page (1) or sprite (0)
  };

  // Renders the casters into the shadow map; false when the frame has no shadows to draw.
  bool DrawShadowMap();
  void DrawSky(const RenderFrame& f, const glm::mat4& viewProj);
  // The off-screen target the 3D pass draws into for edge smoothing, made for this size.
  unsigned SceneTarget(glm::ivec2 size);
  void ReleaseSceneTarget();
  void SmoothEdges();
  // Bounds of every draw, and the batches of every pass, uploaded in one go.
  void BatchMeshes(const RenderFrame& f, const glm::mat4& viewProj, bool shadows);
  void DrawMeshes(const RenderFrame& f, const glm::mat4& viewProj, const MeshBatcher& batches, std::size_t base);
  void DrawBatch(const MeshBatch& b, const GpuMesh& g, std::size_t base);
  void DrawLinesAndParticles(const RenderFrame& f, const glm::mat4& viewProj);
  void DrawUi(const RenderFrame& f);
  // A UI quad samples the sprite's texture (unit 0) or the text atlas page (unit 1).
  enum class UiSlot { Sprite, Text };
  void PushUiQuad(UiSlot slot, const UiRect& r, const glm::vec4& uv, glm::vec4 color, FillMode fill, float amount,
                  bool fromEnd, float rotationDegrees);
  void FlushUi();
  void SetUiState(UiSlot slot, unsigned texture, const UiRect& clip, const RenderFrame& f);
  unsigned TextureId(TextureHandle t) const;
  // With pass timing on: the time since the last lap goes to `pass`.
  void Lap(FramePass pass);
  // Sends data to the bound array buffer, reusing its store; capacity is that buffer's size.
  void Stream(const void* data, std::size_t bytes, std::size_t& capacity);
  // The shadow map, the off-screen scene and the white texel.
  std::uint64_t TargetBytes() const;

  FontLibrary fonts_;
  GlTextCache textCache_;
  GlShader meshShader_, colorShader_, uiShader_, depthShader_, skyShader_, edgeShader_;
  struct {
    int viewProj, shading, lightDir, lightColor, ambient, camPos, fog, fogColor, tex;
    int uvScale, shadowMap, shadowMat, shadow;
  } mu_{};
  struct {
    int lightViewProj;
  } du_{};
  struct {
    int invViewProj, camPos, zenith, horizon, ground;
  } su_{};
  struct {
    int scene, texel;
  } eu_{};
  struct {
    int viewProj, mode;
  } cu_{};
  struct {
    int canvas, tex, text;
  } uu_{};
  unsigned white_ = 0;
  unsigned repeatSampler_ = 0;  // mesh textures tile; UI sprites keep their own clamped edges
  unsigned shadowFbo_ = 0, shadowTex_ = 0, skyVao_ = 0;
  bool shadowFrame_ = false;    // this frame's meshes read the shadow map
  bool smoothEdges_ = true;
  bool passTiming_ = false;
  std::chrono::steady_clock::time_point lapStart_;
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, sceneTarget_ = 0;
  glm::ivec2 sceneSize_{0};
  glm::mat4 shadowMat_{1};
  glm::vec3 shadowCentre_{0};
  float shadowRadius_ = 0;
  unsigned colorVao_ = 0, colorVbo_ = 0, uiVao_ = 0, uiVbo_ = 0;
  ResourceTable<GpuMesh> meshes_;
  ResourceTable<GpuTexture> textures_;
  RenderStats stats_;
  const RenderFrame* frame_ = nullptr;  // the frame being drawn
  GlStateCache state_;
  std::uint64_t textureBytes_ = 0, bufferBytes_ = 0;  // of the meshes and textures made
  std::uint64_t pendingUpload_ = 0;                   // made since the last frame
  std::size_t colorVboBytes_ = 0, uiVboBytes_ = 0, streamBytes_ = 0;
  DebugOverlay* overlay_ = nullptr;

  // Reused every frame so steady frames do not allocate.
  std::vector<DrawSphere> spheres_;
  MeshBatcher shadowBatches_, opaqueBatches_, translucentBatches_;
  unsigned instanceVbo_ = 0;
  std::size_t instanceVboBytes_ = 0;
  std::vector<ColorVertex> colorVerts_;
  std::vector<UiVertex> uiVerts_;
  unsigned uiTextures_[2] = {0, 0};  // of the batch being filled, per slot
  bool uiUsed_[2] = {false, false};   // whether the batch has quads reading that slot yet
  UiRect uiClip_;
  glm::ivec2 viewport_{0};
};

}  // namespace eng
