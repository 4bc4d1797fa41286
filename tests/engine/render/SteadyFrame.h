#pragma once
// A frame with every kind of draw, filled the way the scene-side collector fills it each frame.
#include "engine/render/RenderFrame.h"

namespace render_test {

inline void FillSampleFrame(eng::RenderFrame& f, eng::MeshHandle mesh, int frameNumber) {
  f.Clear();
  for (int i = 0; i < 50; ++i) {
    eng::Material m;
    m.color = {0.1f * static_cast<float>(i % 10), 0.5f, 0.5f, i % 7 == 0 ? 0.5f : 1.0f};
    f.AddMesh(mesh, m, glm::mat4(1));
  }
  glm::vec3 route[64];
  for (int i = 0; i < 64; ++i) route[i] = {0, 0, static_cast<float>(i)};
  f.AddLine(route, 0.3f, {1, 1, 0, 1});
  for (int i = 0; i < 100; ++i) f.AddParticle({0, 1, static_cast<float>(i) * 0.1f}, 0.2f, glm::vec4(1));
  f.AddQuad({0, 0, 1080, 200}, {0, 0, 0, 0.5f}).fill = eng::FillMode::Radial;
  // Long enough to live outside std::string's small buffer.
  f.AddText("比赛胜利 第12关 $150 比赛胜利 第12关 $150", {0, 0, 1080, 200}, 60, glm::vec4(1));
  f.AddColorRun(0, 12, {1, 0.8f, 0, 1});
  f.AddText("金币", {0, 300, 500, 100}, 40, {1, 1, 1, 0.5f + 0.001f * static_cast<float>(frameNumber % 2)});
}

}  // namespace render_test
