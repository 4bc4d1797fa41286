#pragma once
// Groups a frame's mesh draws into instanced batches: draws of one mesh with one look (texture,
// shading, fog, tiling) become one draw call whose per-draw world matrix and colour come from an
// instance buffer. What lies outside the view (or the shadow map's box) is left out first.
// Opaque batches go near to far by their nearest draw, and near to far within, so the depth test
// still turns most hidden pixels away; blended draws keep their far-to-near order and only
// neighbours in it merge. Plain CPU work: the GL renderer uploads and draws what it builds.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"

namespace eng {

// The six planes of a view-projection's clip volume (GL's -w..w depth).
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProj);
  bool Touches(const glm::vec3& centre, float radius) const;

 private:
  glm::vec4 planes_[6];
};

// A draw's bounds in the world, worked out once per frame for every pass; radius < 0: the draw
// names no mesh and is skipped.
struct DrawSphere {
  glm::vec3 centre{0};
  float radius = -1;
};

// What the mesh shader reads per instance (locations 4 to 11).
struct MeshInstance {
  glm::mat4 world;
  glm::vec3 normal[3];  // columns of the inverse transpose of the world's 3x3
  glm::vec4 color;
};

struct MeshBatch {
  std::uint32_t draw = 0;   // the first draw of the batch, whose mesh and material it uses
  std::uint32_t first = 0;  // range in the instances
  std::uint32_t count = 0;
};

enum class BatchPass : std::uint8_t { Opaque, Translucent, Shadow };

class MeshBatcher {
 public:
  // Builds the batches of one pass; the shadow pass takes opaque casters and groups by mesh only.
  void Build(std::span<const MeshDraw> draws, std::span<const DrawSphere> spheres, BatchPass pass,
             const Frustum& view, const glm::vec3& eye);

  const std::vector<MeshBatch>& Batches() const { return batches_; }
  const std::vector<MeshInstance>& Instances() const { return instances_; }
  std::uint32_t Culled() const { return culled_; }

 private:
  struct Entry {
    std::uint32_t draw;
    float distance2;
  };
  void Group(std::span<const MeshDraw> draws, BatchPass pass);
  void Emit(std::span<const MeshDraw> draws, BatchPass pass);

  std::vector<Entry> entries_;
  std::vector<MeshBatch> batches_;
  std::vector<float> batchDistance_;
  std::vector<std::uint32_t> batchOrder_;
  std::vector<MeshInstance> instances_;
  std::uint32_t culled_ = 0;
};

}  // namespace eng
