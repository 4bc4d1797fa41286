#include "engine/render/MeshBatcher.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace eng {

namespace {

bool Translucent(const MeshDraw& d) { return d.material.color.a < 0.999f; }

// Sorts use a tie-break instead of std::stable_sort, which takes a buffer from the heap each call.
// Draws that may share one instanced call: the same mesh, looking the same but for the colour.
auto Look(const MeshDraw& d, BatchPass pass) {
  const Material& m = d.material;
  if (pass == BatchPass::Shadow) return std::make_tuple(d.mesh.id, 0u, 0, false, 0.f, 0.f);
  return std::make_tuple(d.mesh.id, m.texture.id, static_cast<int>(m.shading), m.fog, m.uvScale.x, m.uvScale.y);
}

}  // namespace

Frustum::Frustum(const glm::mat4& m) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  for (glm::vec4& p : planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0) p /= len;
  }
}

bool Frustum::Touches(const glm::vec3& c, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
  return true;
}

void MeshBatcher::Build(std::span<const MeshDraw> draws, std::span<const DrawSphere> spheres, BatchPass pass,
                        const Frustum& view, const glm::vec3& eye) {
  entries_.clear();
  culled_ = 0;
  for (std::uint32_t i = 0; i < draws.size(); ++i) {
    const MeshDraw& d = draws[i];
    const DrawSphere& s = spheres[i];
    if (s.radius < 0) continue;
    if (pass == BatchPass::Shadow ? (!d.material.castShadows || Translucent(d))
                                  : Translucent(d) != (pass == BatchPass::Translucent))
      continue;
    if (!view.Touches(s.centre, s.radius)) {
      ++culled_;
      continue;
    }
    // By the origin, as before batching: a draw's place in the order does not move with its size.
    const glm::vec3 at(d.world[3]);
    entries_.push_back({i, glm::dot(at - eye, at - eye)});
  }
  Group(draws, pass);
  Emit(draws, pass);
}

void MeshBatcher::Group(std::span<const MeshDraw> draws, BatchPass pass) {
  batches_.clear();
  if (pass == BatchPass::Translucent) {
    // Far to near, so blended surfaces cover what is behind them; only neighbours merge.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.distance2 != b.distance2 ? a.distance2 > b.distance2 : a.draw < b.draw;
    });
  } else {
    std::sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
      const auto ka = Look(draws[a.draw], pass), kb = Look(draws[b.draw], pass);
      if (ka != kb) return ka < kb;
      return a.distance2 != b.distance2 ? a.distance2 < b.distance2 : a.draw < b.draw;
    });
  }
  batchDistance_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const MeshDraw& d = draws[entries_[i].draw];
    if (!batches_.empty() && Look(draws[batches_.back().draw], pass) == Look(d, pass)) {
      ++batches_.back().count;
      continue;
    }
    batches_.push_back({entries_[i].draw, i, 1});
    batchDistance_.push_back(entries_[i].distance2);  // the nearest of the batch: it comes first
  }
}

void MeshBatcher::Emit(std::span<const MeshDraw> draws, BatchPass pass) {
  // Opaque batches near to far by their nearest draw; the others keep the order they have.
  batchOrder_.resize(batches_.size());
  std::iota(batchOrder_.begin(), batchOrder_.end(), 0u);
  if (pass == BatchPass::Opaque)
    std::sort(batchOrder_.begin(), batchOrder_.end(), [&](std::uint32_t a, std::uint32_t b) {
      return batchDistance_[a] != batchDistance_[b] ? batchDistance_[a] < batchDistance_[b] : a < b;
    });
  instances_.clear();
  std::vector<MeshBatch>& out = batches_;
  // Reorder in place through the scratch order: each batch's instances are written contiguously.
  std::uint32_t written = 0;
  for (std::uint32_t k : batchOrder_) {
    MeshBatch& b = out[k];
    const std::uint32_t first = b.first;
    b.first = written;
    for (std::uint32_t j = 0; j < b.count; ++j) {
      const MeshDraw& d = draws[entries_[first + j].draw];
      MeshInstance& in = instances_.emplace_back();
      in.world = d.world;
      if (pass != BatchPass::Shadow) {
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(d.world));
        in.normal[0] = n[0];
        in.normal[1] = n[1];
        in.normal[2] = n[2];
      }
      in.color = d.material.color;
    }
    written += b.count;
  }
  // The batches themselves in the order they are drawn.
  std::sort(out.begin(), out.end(), [](const MeshBatch& a, const MeshBatch& b) { return a.first < b.first; });
}

}  // namespace eng
