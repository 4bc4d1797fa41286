// Draws a sample frame (ground, primitives, route line, particles, UI with Chinese text, overlay)
// and writes it as PNG.
#include <imgui.h>

#include <cstdio>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"

// Renders one scene three times, saves the third frame as a PNG and prints its counts. The
// platform comes first, since the renderer and the overlay work on its window and GL context, and
// meshes are created once before the loop. Each pass then begins a platform frame, refills the
// frame description, renders and presents. The program returns 1 if the platform or the renderer
// cannot be created.
int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "render_demo.png";
  eng::SdlPlatformConfig pc;
  pc.title = "render demo";
  // Recognised only as the second argument, so hiding the window requires an output path before
  // it.
  pc.hidden = argc > 2 && std::string(argv[2]) == "--hidden";
  pc.dataDirectory = std::filesystem::temp_directory_path() / "render_demo";
  std::string error;
  auto platform = eng::SdlPlatform::Create(pc, error);
  if (!platform) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto renderer = eng::GlRenderer::Create();
  if (!renderer) return 1;
  eng::DebugOverlay overlay(platform->Window(), platform->GlContext());
  overlay.SetDraw([] {
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("FPS 60.0");
    ImGui::End();
  });
  // The renderer is handed the address of a local, so the overlay has to stay alive for as long as
  // frames are rendered.
  renderer->SetOverlay(&overlay);

  const auto box = renderer->CreateMesh(eng::MeshFactory::Box());
  const auto sphere = renderer->CreateMesh(eng::MeshFactory::Sphere());
  const auto cylinder = renderer->CreateMesh(eng::MeshFactory::Cylinder());
  const auto capsule = renderer->CreateMesh(eng::MeshFactory::Capsule());
  const auto ground = renderer->CreateMesh(eng::MeshFactory::Plane({40, 200}));

  eng::RenderFrame f;
  for (int frame = 0; frame < 3; ++frame) {
    platform->BeginFrame(0);
    // Clear comes before any draw is added; otherwise the second and third pass would pile their
    // draws on top of the earlier ones.
    f.Clear();
    f.viewport = platform->DrawableSize();
    f.camera.position = {0, 6, -9};
    // A positive turn about x lowers the view: the forward direction becomes about (0, -0.42,
    // 0.91), down onto the ground ahead.
    f.camera.rotation = glm::quat(glm::radians(glm::vec3(25, 0, 0)));
    f.fog.enabled = true;
    f.fog.start = 20;
    f.fog.end = 90;
    auto at = [](glm::vec3 p, glm::vec3 s = glm::vec3(1), float yaw = 0) {
      // Applied to a point from right to left: scale, turn, then move. The mesh thus turns about
      // its own centre and its position is not scaled; a box at x -2.5 scaled by 2 spans -3.5 to
      // -1.5.
      return glm::scale(glm::rotate(glm::translate(glm::mat4(1), p), glm::radians(yaw), {0, 1, 0}), s);
    };
    eng::Material grass{{0.35f, 0.6f, 0.3f, 1}, {}, eng::Shading::Lambert, true};
    // The plane is 200 long and centred, so placed at z 80 it runs from -20, behind the camera, to
    // 180.
    f.AddMesh(ground, grass, at({0, 0, 80}));
    eng::Material red{{0.9f, 0.2f, 0.2f, 1}, {}, eng::Shading::Flat, true};
    f.AddMesh(box, red, at({-2.5f, 0.5f, 2}, glm::vec3(1), 30));
    // A second step recoloured: its own material.
    eng::Material yellow = red;
    yellow.color = {0.95f, 0.8f, 0.2f, 1};
    f.AddMesh(box, yellow, at({-2.5f, 0.5f, 6}, {2, 1, 1}));
    f.AddMesh(sphere, {{0.2f, 0.4f, 0.9f, 1}, {}, eng::Shading::Lambert, true}, at({0, 1, 3}, glm::vec3(2)));
    f.AddMesh(cylinder, {{0.8f, 0.5f, 0.2f, 1}, {}, eng::Shading::Flat, true}, at({2.5f, 1, 2}));
    f.AddMesh(capsule, {{0.7f, 0.3f, 0.8f, 1}, {}, eng::Shading::Lambert, true}, at({2.5f, 1, 7}));
    f.AddMesh(box, {{1, 1, 1, 0.4f}, {}, eng::Shading::Unlit, true}, at({0, 1, 10}, {6, 2, 0.2f}));
    // Odd and even boxes alternate between x 6 and -6 while z grows by 4 up to 116, past the fog's
    // end.
    for (int i = 0; i < 30; ++i) f.AddMesh(box, red, at({-6 + (i % 2) * 12.0f, 1, 4.0f * i}, {1, 2, 1}));
    std::vector<glm::vec3> route;
    // 41 points run from z 0 to 60. The height of 0.02 lifts the line off the ground at y 0, where
    // both would compete for the same depth.
    for (int i = 0; i <= 40; ++i) route.push_back({std::sin(i * 0.15f) * 2, 0.02f, i * 1.5f});
    f.AddLine(route, 0.4f, {1, 0.9f, 0.1f, 1});
    for (int i = 0; i < 20; ++i) f.AddParticle({-1 + 0.1f * i, 2.5f + 0.05f * (i % 5), 1}, 0.25f, {1, 0.6f, 0.1f, 0.9f});

    // UI positions are in these units whatever the window's size; the panel below ends at 1720 +
    // 200 = 1920, the bottom edge.
    f.canvasSize = {1080, 1920};
    f.AddQuad({0, 1720, 1080, 200}, {0, 0, 0, 0.55f});
    f.AddText("比赛胜利 第12关 $150", {0, 1740, 1080, 80}, 64, {1, 1, 1, 1}, eng::TextAlign::Center,
              eng::TextVAlign::Middle);
    f.AddText("金币 +150  time 01:23", {0, 1830, 1080, 60}, 40, {1, 1, 1, 1}, eng::TextAlign::Center);
    // Counts UTF-8 bytes, two characters of 3 each, and applies to the text just added, so no
    // other AddText may come between.
    f.AddColorRun(0, 6, {1, 0.85f, 0.1f, 1});  // "金币" in gold
    auto& bar = f.AddQuad({140, 240, 800, 40}, {0.2f, 0.9f, 0.3f, 1});
    bar.fill = eng::FillMode::Horizontal;
    // Fills 0.65 x 800 = 520 units of the bar.
    bar.fillAmount = 0.65f;
    auto& ring = f.AddQuad({880, 40, 160, 160}, {1, 1, 1, 0.9f});
    ring.fill = eng::FillMode::Radial;
    ring.fillAmount = 0.3f;
    auto& tilted = f.AddQuad({60, 60, 120, 120}, {0.2f, 0.6f, 1, 1});
    tilted.rotationDegrees = 20;
    f.AddText("A long line of words that wraps inside its rect, 中文也会自动换行的一段文字", {140, 320, 800, 300}, 44,
              {0.1f, 0.1f, 0.1f, 1});
    renderer->Render(f);
    // Taken before Present, because the back buffer's contents are not guaranteed after a swap.
    if (frame == 2) renderer->SaveScreenshot(out);
    platform->Present();
  }
  const auto& s = renderer->Stats();
  std::printf("meshes %u triangles %u lines %u particles %u quads %u texts %u\n", s.meshDraws, s.triangles, s.lines,
              s.particles, s.uiQuads, s.uiTexts);
  return 0;
}
