#pragma once
// What the scene side talks to: it uploads meshes and textures once, then hands over one
// RenderFrame per frame. GlRenderer draws with OpenGL ES 3; NullRenderer keeps only the
// bookkeeping, for tests and headless runs.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderHandles.h"

namespace eng {

// The parts of a GL frame, in order, for timing each (GlRenderer::SetPassTiming).
enum class FramePass { Batching /* the clear, batching and uploads */, Shadow, Opaque, Sky, Translucent, Effects, EdgeSmoothing, Ui, Count };

struct RenderStats {
  std::uint32_t meshDraws = 0;  // mesh draws of the frame that were drawn (not their GL calls)
  std::uint32_t triangles = 0;  // of those meshes, in the main pass
  std::uint32_t lines = 0;
  std::uint32_t particles = 0;
  std::uint32_t uiQuads = 0;
  std::uint32_t uiTexts = 0;
  std::uint32_t skipped = 0;  // draws naming a mesh or texture that does not exist
  std::uint32_t culled = 0;   // mesh draws outside the view, not handed to GL
  std::uint64_t frames = 0;

  // What the frame handed the GPU (GlRenderer; the NullRenderer leaves these at zero).
  std::uint32_t drawCalls = 0;          // every draw call of every pass
  std::uint32_t shadowDrawCalls = 0;    // of which in the shadow map
  std::uint32_t shadowTriangles = 0;
  std::uint32_t uiDrawCalls = 0;        // of which for the UI
  std::uint32_t programChanges = 0;
  std::uint32_t textureChanges = 0;
  std::uint32_t blendDepthChanges = 0;  // blend, depth test and depth writes switched
  std::uint64_t bytesUploaded = 0;      // vertex, index and texture data sent this frame
  // What the renderer holds in GL at the end of the frame: textures (mip levels and render
  // targets included) and buffers.
  std::uint64_t textureBytes = 0;
  std::uint64_t bufferBytes = 0;
  float batchingMs = 0;  // CPU time of culling, sorting and batching the meshes (uploads included)
  // With pass timing on: wall milliseconds of each pass, the GPU waited for after each.
  float passMs[static_cast<int>(FramePass::Count)] = {};
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual MeshHandle CreateMesh(const Mesh& mesh) = 0;
  virtual void ReleaseMesh(MeshHandle mesh) = 0;
  virtual TextureHandle CreateTexture(const Image& image) = 0;
  // Loads a PNG; an unreadable file logs an error and returns no handle (draws fall back to colour).
  TextureHandle LoadTexture(const std::string& path);
  virtual void ReleaseTexture(TextureHandle texture) = 0;
  virtual glm::ivec2 TextureSize(TextureHandle texture) const = 0;

  virtual void Render(const RenderFrame& frame) = 0;
  virtual const RenderStats& Stats() const = 0;

  // Text measuring for UI layout, in the same units as the font size asked for.
  virtual FontLibrary& Fonts() = 0;
};

}  // namespace eng
