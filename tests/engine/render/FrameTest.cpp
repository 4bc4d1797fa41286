// The frame description and the renderer-free path the headless game takes.
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/alloc/AllocationCounter.h"
#include "tests/engine/render/SteadyFrame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Covers what can be checked about drawing without a GL context: how the draws of a frame share
// its pools, what NullRenderer counts, images written and read back, and the camera matrices.
// Frames are filled through the Add calls and handed to Render, and the counters are read from
// Stats afterwards. The allocation test relies on warm-up frames that let the buffers grow before
// counting starts.
TEST(RenderFrameTest, PoolsHoldEachDrawsRangeAndClearKeepsCapacity) {
  eng::RenderFrame f;
  const glm::vec3 a[] = {{0, 0, 0}, {0, 0, 1}};
  const glm::vec3 b[] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}};
  f.AddLine(a, 0.2f, glm::vec4(1));
  f.AddLine(b, 0.3f, glm::vec4(1));
  f.AddLine(std::span<const glm::vec3>(a, 1), 0.3f, glm::vec4(1));  // one point is no line
  f.AddQuad({0, 0, 10, 10}, glm::vec4(1));
  f.AddText("比赛胜利", {0, 0, 100, 50}, 40, glm::vec4(1));
  // The call names no text, so the run goes to the one added last; this line has to stay ahead of
  // the "$150" text.
  f.AddColorRun(3, 100, {1, 0, 0, 1});  // runs are cut to the text
  f.AddText("$150", {0, 0, 100, 50}, 40, glm::vec4(1));

  ASSERT_EQ(f.lines.size(), 2u);
  EXPECT_EQ(f.Points(f.lines[1]).size(), 3u);
  EXPECT_EQ(f.Points(f.lines[1])[2], glm::vec3(1, 0, 2));
  EXPECT_EQ(f.Text(f.texts[0]), "比赛胜利");
  EXPECT_EQ(f.Text(f.texts[1]), "$150");
  ASSERT_EQ(f.Runs(f.texts[0]).size(), 1u);
  // Runs are measured in bytes: the four characters take 3 bytes each in UTF-8, so a run starting
  // at 3 keeps 12 - 3 = 9 of the 100 asked for.
  EXPECT_EQ(f.Runs(f.texts[0])[0].length, 9u);
  EXPECT_TRUE(f.Runs(f.texts[1]).empty());
  ASSERT_EQ(f.ui.size(), 3u);
  EXPECT_EQ(f.ui[0].kind, eng::UiItemKind::Quad);
  EXPECT_EQ(f.ui[2].kind, eng::UiItemKind::Text);
  // The index counts within the texts, not within the ui list: the third ui item is the second
  // text, hence 1.
  EXPECT_EQ(f.ui[2].index, 1u);

  // Keeping the capacity is what lets a frame object be refilled again and again without
  // allocating.
  const auto cap = f.linePoints.capacity();
  f.Clear();
  EXPECT_TRUE(f.lines.empty() && f.ui.empty() && f.textPool.empty());
  EXPECT_EQ(f.linePoints.capacity(), cap);
}

TEST(NullRendererTest, CountsWhatAFrameDrawsAndSkipsUnknownResources) {
  eng::NullRenderer r;
  const auto box = r.CreateMesh(eng::MeshFactory::Box());
  eng::Image img;
  img.width = 4;
  img.height = 2;
  // 4 x 2 pixels at 4 bytes each make 32.
  img.rgba.assign(32, 255);
  const auto tex = r.CreateTexture(img);
  EXPECT_EQ(r.TextureSize(tex), glm::ivec2(4, 2));

  eng::RenderFrame f;
  f.AddMesh(box, {}, glm::mat4(1));
  f.AddMesh(box, {}, glm::mat4(1));
  // No mesh was created under this handle, so it has to show up in skipped and not in meshDraws.
  f.AddMesh(eng::MeshHandle{999}, {}, glm::mat4(1));
  f.AddParticle({0, 0, 0}, 1, glm::vec4(1));
  f.AddQuad({0, 0, 1, 1}, glm::vec4(1), tex);
  f.AddText("x", {0, 0, 1, 1}, 10, glm::vec4(1));
  r.Render(f);
  EXPECT_EQ(r.Stats().meshDraws, 2u);
  // A box is 6 faces of 2 triangles, so the two valid draws give 2 x 12 = 24.
  EXPECT_EQ(r.Stats().triangles, 24u);
  EXPECT_EQ(r.Stats().skipped, 1u);
  EXPECT_EQ(r.Stats().particles, 1u);
  EXPECT_EQ(r.Stats().uiQuads, 1u);
  EXPECT_EQ(r.Stats().uiTexts, 1u);

  // Released resources are gone for good: their old handles are skipped, not reused.
  r.ReleaseMesh(box);
  r.ReleaseTexture(tex);
  const auto another = r.CreateMesh(eng::MeshFactory::Box());
  EXPECT_NE(another, box);
  r.Render(f);
  EXPECT_EQ(r.Stats().meshDraws, 0u);
  EXPECT_EQ(r.Stats().skipped, 4u);  // three meshes and the quad's texture
  // Draw counts start again with each Render, while frames adds up over both calls.
  EXPECT_EQ(r.Stats().frames, 2u);
}

TEST(NullRendererTest, SteadyFrameAllocatesNothing) {
  eng::NullRenderer r;
  const auto box = r.CreateMesh(eng::MeshFactory::Box());
  eng::RenderFrame f;
  // These frames let the pools reach their full size; without them the first growth would be
  // counted as allocation.
  for (int i = 0; i < 3; ++i) {
    render_test::FillSampleFrame(f, box, i);
    r.Render(f);
  }
  if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted under sanitizers";
  testing_support::AllocationCounter counter;
  render_test::FillSampleFrame(f, box, 3);
  r.Render(f);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(r.Stats().meshDraws, 50u);
}

TEST(NullRendererTest, UnreadableTextureLogsAndGivesNoHandle) {
  testing_support::TempDir dir;
  const auto path = (dir.Path() / "broken.png").string();
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before LoadTexture opens the file.
  std::ofstream(path) << "not a png";
  eng::NullRenderer r;
  testing_support::LogCapture log;
  EXPECT_FALSE(r.LoadTexture(path));
  EXPECT_FALSE(r.LoadTexture(dir.Str() + "/missing.png"));
  ASSERT_EQ(log.Lines().size(), 2u);
  // Searching with rfind from position 0 can match only at the start, so this is a prefix test
  // that leaves the reason after the colon open.
  EXPECT_EQ(log.Lines()[0].text.rfind("Cannot load texture " + path + ": ", 0), 0u);
}

TEST(ImageTest, PngRoundTripsThroughTheCodec) {
  testing_support::TempDir dir;
  eng::Image img;
  img.width = 3;
  img.height = 2;
  // Red runs 0, 40, up to 200, so all six pixels differ and a swapped row or column would be
  // noticed.
  for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(i * 40), 10, 200, 255});
  const auto path = (dir.Path() / "a.png").string();
  ASSERT_TRUE(img.SavePng(path));
  std::string error;
  const eng::Image back = eng::Image::Load(path, error);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, img.rgba);
}

// Left-handed: +x is right on screen, +y up, +z into the screen (farther has larger depth).
TEST(CameraMathTest, ProjectsLeftHanded) {
  eng::CameraDesc cam;
  cam.position = {0, 0, 0};
  cam.nearPlane = 1;
  cam.farPlane = 100;
  const glm::mat4 vp = eng::ProjectionMatrix(cam, 1.0f) * eng::ViewMatrix(cam);
  auto ndc = [&](glm::vec3 p) {
    const glm::vec4 c = vp * glm::vec4(p, 1);
    return glm::vec3(c) / c.w;
  };
  EXPECT_NEAR(ndc({0, 0, 10}).x, 0, 1e-5f);
  EXPECT_GT(ndc({1, 0, 10}).x, 0);
  EXPECT_GT(ndc({0, 1, 10}).y, 0);
  // Depth follows GL's clip range: the near plane lands on -1 and the far plane on 1.
  EXPECT_NEAR(ndc({0, 0, 1}).z, -1, 1e-4f);
  EXPECT_NEAR(ndc({0, 0, 100}).z, 1, 1e-4f);
  EXPECT_LT(ndc({0, 0, 5}).z, ndc({0, 0, 50}).z);

  // Turned 90 degrees about y (yaw right), the camera looks along +x.
  cam.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const glm::mat4 vp2 = eng::ProjectionMatrix(cam, 1.0f) * eng::ViewMatrix(cam);
  const glm::vec4 c = vp2 * glm::vec4(10, 0, 0, 1);
  // A positive w means the point is in front of the camera; x / w alone would also be 0 for a
  // point straight behind it.
  EXPECT_GT(c.w, 0);
  EXPECT_NEAR(c.x / c.w, 0, 1e-5f);
  const glm::vec4 right = vp2 * glm::vec4(10, 0, -1, 1);  // world -z is on the right now
  EXPECT_GT(right.x / right.w, 0);
}

}  // namespace
