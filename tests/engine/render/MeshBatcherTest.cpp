// How a frame's mesh draws become instanced batches: what merges, what stays apart, what is left
// out, and in which order the batches come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/MeshBatcher.h"

namespace {

// Runs one frame's worth of draws through MeshBatcher::Build and compares the resulting batches,
// as lists of draw indices, with the expected lists. A case gives its draws as plain numbers,
// which the parameterised test expands into MeshDraws and matching spheres for a camera at the
// origin. The index of a draw travels in the red channel of its colour, so the instances that come
// back can be traced to the draws they came from.
struct Draw {
  std::uint32_t mesh;
  std::uint32_t texture;
  float z;           // along the camera's view
  float alpha = 1;
  float x = 0;
  bool casts = true;
};

struct Case {
  std::string name;
  eng::BatchPass pass;
  std::vector<Draw> draws;
  std::vector<std::vector<std::uint32_t>> batches;  // the draws of each batch, in drawing order
};

class MeshBatcherCases : public ::testing::TestWithParam<Case> {};

TEST_P(MeshBatcherCases, GroupsCullsAndOrders) {
  const Case& c = GetParam();
  std::vector<eng::MeshDraw> draws;
  std::vector<eng::DrawSphere> spheres;
  for (const Draw& d : c.draws) {
    eng::MeshDraw m;
    m.mesh = {d.mesh};
    m.material.texture = {d.texture};
    // The size is read before the push_back, so it is this draw's own index: the third draw gets
    // red 0.2. Draws expected to share a batch therefore differ in colour, which must not split
    // them.
    m.material.color = {0.1f * static_cast<float>(draws.size()), 1, 1, d.alpha};
    m.material.castShadows = d.casts;
    m.world = glm::translate(glm::mat4(1), {d.x, 0, d.z});
    draws.push_back(m);
    // Pushed in step with draws, so both lists describe the same draw at the same index.
    spheres.push_back({{d.x, 0, d.z}, 1});
  }
  eng::CameraDesc cam;
  cam.position = {0, 0, 0};
  const glm::mat4 viewProj = eng::ProjectionMatrix(cam, 1.f) * eng::ViewMatrix(cam);
  eng::MeshBatcher b;
  b.Build(draws, spheres, c.pass, eng::Frustum(viewProj), cam.position);

  std::vector<std::vector<std::uint32_t>> got;
  for (const eng::MeshBatch& batch : b.Batches()) {
    std::vector<std::uint32_t>& ids = got.emplace_back();
    for (std::uint32_t i = 0; i < batch.count; ++i) {
      // Each instance carries its own draw's colour, which names the draw here.
      const float r = b.Instances()[batch.first + i].color.r;
      // Adding 0.5 before the truncating cast rounds to the nearest index, so a product slightly
      // under 2 still reads as 2.
      ids.push_back(static_cast<std::uint32_t>(r * 10.f + 0.5f));
    }
    EXPECT_EQ(draws[batch.draw].mesh.id, draws[ids.front()].mesh.id) << c.name;
  }
  EXPECT_EQ(got, c.batches) << c.name;
}

using P = eng::BatchPass;
// In the second case draws 0 and 3 share mesh 1 and texture 7, and their nearest depth, 30, puts
// them behind the batches at 10 and 20. In the blended case draws 0 and 2 share a mesh, but draw 1
// lies between them at 20, so merging would break the far to near order; draw 4 has alpha 1 and is
// left out.
INSTANTIATE_TEST_SUITE_P(
    Batches, MeshBatcherCases,
    ::testing::Values(
        Case{"one mesh, one look: one batch, near to far", P::Opaque, {{1, 0, 30}, {1, 0, 10}, {1, 0, 20}}, {{1, 2, 0}}},
        Case{"another texture or mesh stays apart; the nearest batch first",
             P::Opaque,
             {{1, 7, 30}, {1, 8, 10}, {2, 7, 20}, {1, 7, 40}},
             {{1}, {2}, {0, 3}}},
        Case{"behind the eye and far to the side are left out",
             P::Opaque,
             {{1, 0, -20}, {1, 0, 10}, {1, 0, 10, 1, 500}},
             {{1}}},
        Case{"blended draws keep far to near; only neighbours merge",
             P::Translucent,
             {{1, 0, 30, 0.5f}, {2, 0, 20, 0.5f}, {1, 0, 10, 0.5f}, {1, 0, 5, 0.5f}, {1, 0, 8, 1}},
             {{0}, {1}, {2, 3}}},
        Case{"the shadow pass groups by mesh alone, casters only",
             P::Shadow,
             {{1, 7, 10}, {1, 8, 20}, {1, 7, 30, 0.5f}, {1, 7, 40, 1, 0, false}, {2, 7, 15}},
             {{0, 1}, {4}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
