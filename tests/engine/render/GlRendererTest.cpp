// Draws real frames when a display is there (CI runs it under Xvfb) and reads pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"
#include "tests/support/alloc/AllocationCounter.h"
#include "tests/engine/render/SteadyFrame.h"
#include "tests/support/TempDir.h"

namespace {

// Draws frames through a real GL context in a hidden 96 x 128 window and compares the pixels read
// back. Platform and renderer are static, made once and shared by the suite, so a mesh or texture
// stays in the renderer after its test unless it is released. The frame belongs to the single
// test, and SetUp gives it a blue clear colour and a camera at z -5. Without a display or a
// platform the tests skip, but a platform without a renderer counts as a failure.
class GlRendererTest : public ::testing::Test {
 protected:
  // Returning early leaves the pointers null, and SetUp then turns that into a skip with a reason
  // for each test.
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    dataDir = new testing_support::TempDir();
    eng::SdlPlatformConfig c;
    c.windowSize = {96, 128};
    c.hidden = true;
    c.resizable = false;
    c.vsync = false;
    c.dataDirectory = dataDir->Path();
    // Ownership leaves the smart pointer here and ends in TearDownTestSuite; the error text is
    // static so that SetUp can still print it.
    platform = eng::SdlPlatform::Create(c, error).release();
    if (platform) renderer = eng::GlRenderer::Create().release();
  }
  static void TearDownTestSuite() {
    // Destruction runs in the reverse order of creation: the renderer goes while the platform with
    // its GL context still exists, and the data directory goes last. Deleting null is harmless
    // when the suite was skipped.
    delete renderer;
    delete platform;
    delete dataDir;
    renderer = nullptr;
    platform = nullptr;
    dataDir = nullptr;
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY; run under xvfb-run for the GL tests";
    if (!platform) GTEST_SKIP() << "no GLES 3 context: " << error;
    ASSERT_NE(renderer, nullptr);
    frame.Clear();
    frame.viewport = platform->DrawableSize();
    frame.camera.position = {0, 0, -5};
    frame.camera.clearColor = {0, 0, 1, 1};
    frame.light.direction = {0, 0, 1};  // straight from the camera onto the faces it sees
    frame.light.ambient = glm::vec3(0.2f);
  }
  // Takes fractions of the image, with y counted from the top. Scaling by size - 1 keeps 1.0 on
  // the last pixel, and the cast rounds down: 0.5 of a 96-pixel width gives 47.5, so column 47.
  static glm::ivec4 Pixel(const eng::Image& img, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(img.width - 1));
    const int y = static_cast<int>(fy * static_cast<float>(img.height - 1));
    const auto* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                               static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  static testing_support::TempDir* dataDir;
  static eng::SdlPlatform* platform;
  static eng::GlRenderer* renderer;
  static std::string error;
  eng::RenderFrame frame;
};
testing_support::TempDir* GlRendererTest::dataDir = nullptr;
eng::SdlPlatform* GlRendererTest::platform = nullptr;
eng::GlRenderer* GlRendererTest::renderer = nullptr;
std::string GlRendererTest::error;

TEST_F(GlRendererTest, LitBoxShowsItsFrontFaceOverTheClearColour) {
  const auto box = renderer->CreateMesh(eng::MeshFactory::Box());
  frame.AddMesh(box, {{1, 0, 0, 1}, {}, eng::Shading::Lambert, false}, glm::mat4(1));
  renderer->Render(frame);
  const eng::Image img = renderer->ReadPixels();
  ASSERT_EQ(img.width, frame.viewport.x);
  // The face towards the camera is fully lit; culling the wrong faces would show the dark far side.
  const glm::ivec4 centre = Pixel(img, 0.5f, 0.5f);
  EXPECT_GT(centre.r, 230);
  EXPECT_LT(centre.g, 20);
  EXPECT_LT(centre.b, 20);
  // In a 96 x 128 image this is column 1, row 2, well away from the box, so the clear colour must
  // be there unchanged.
  EXPECT_EQ(Pixel(img, 0.02f, 0.02f), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(renderer->Stats().meshDraws, 1u);
  renderer->ReleaseMesh(box);
}

// Boxes of one mesh and look share one instanced call, yet each keeps its own place and colour;
// a box out of sight costs nothing.
TEST_F(GlRendererTest, EqualMeshesShareOneCallAndKeepTheirColours) {
  const auto box = renderer->CreateMesh(eng::MeshFactory::Box());
  const glm::vec4 colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const glm::mat4 at = glm::scale(glm::translate(glm::mat4(1), {static_cast<float>(i - 1) * 1.2f, 0, 0}),
                                    glm::vec3(0.8f));
    frame.AddMesh(box, {colours[i], {}, eng::Shading::Unlit, false}, at);
  }
  frame.AddMesh(box, {{1, 1, 1, 1}, {}, eng::Shading::Unlit, false}, glm::translate(glm::mat4(1), {0, 0, -20}));
  renderer->Render(frame);
  const eng::Image img = renderer->ReadPixels();
  const glm::ivec4 left = Pixel(img, 0.5f - 0.24f, 0.5f), mid = Pixel(img, 0.5f, 0.5f),
                   right = Pixel(img, 0.5f + 0.24f, 0.5f);
  EXPECT_GT(left.r, 230);
  EXPECT_LT(left.g, 20);
  EXPECT_GT(mid.g, 230);
  EXPECT_LT(mid.r, 20);
  EXPECT_GT(right.r, 230);
  EXPECT_GT(right.g, 230);
  const eng::RenderStats& s = renderer->Stats();
  EXPECT_EQ(s.meshDraws, 3u);
  EXPECT_EQ(s.culled, 1u);  // behind the eye
  EXPECT_EQ(s.drawCalls, 2u);  // the boxes, then the edge smoothing over the window
  renderer->ReleaseMesh(box);
}

// The window is 96 x 128; the camera draws on the 96 x 96 square above a 32-row strip. The box
// sits at the square's centre and is as wide as it is tall there (the square's aspect, not the
// window's); the strip keeps the clear colour, sky and all, and the UI still spans the window.
TEST_F(GlRendererTest, CameraRectHoldsThe3DPassAndSetsItsAspect) {
  const auto box = renderer->CreateMesh(eng::MeshFactory::Box());
  // The rect's y counts up from the bottom of the window: 32 leaves image rows 0 to 95 to the
  // camera and rows 96 to 127 as the strip.
  frame.camera.pixelRect = {0, 32, 96, 96};
  frame.sky.enabled = true;
  // One green for all three sky colours makes each camera pixel beside the box green, easy to tell
  // from the blue strip.
  frame.sky.zenith = frame.sky.horizon = frame.sky.ground = {0, 1, 0};
  frame.AddMesh(box, {{1, 0, 0, 1}, {}, eng::Shading::Unlit, false}, glm::mat4(1));
  // With a canvas as large as the window, one canvas unit is one pixel, so the quad below covers
  // rows 124 to 127.
  frame.canvasSize = {96, 128};
  frame.AddQuad({0, 124, 4, 4}, {1, 1, 1, 1});  // the UI's bottom-left corner, inside the strip
  renderer->Render(frame);
  const eng::Image img = renderer->ReadPixels();
  ASSERT_EQ(img.height, 128);
  auto at = [&](int x, int y) {  // y counts rows from the top, as the image does
    const auto* p = &img.rgba[(static_cast<std::size_t>(y) * 96 + static_cast<std::size_t>(x)) * 4];
    return glm::ivec4(p[0], p[1], p[2], p[3]);
  };
  auto red = [&](int x, int y) { return at(x, y).r > 200 && at(x, y).g < 60; };
  // The square's centre is 48 rows below the top.
  EXPECT_TRUE(red(48, 48)) << "the box is at the rect's centre";
  // Walks from the centre in four directions until the colour stops being red, which leaves the
  // box's outermost pixels on the middle row and column. The bounds stop the walk at the image
  // border.
  int left = 48, right = 48, top = 48, bottom = 48;
  while (left > 0 && red(left - 1, 48)) --left;
  while (right < 95 && red(right + 1, 48)) ++right;
  while (top > 0 && red(48, top - 1)) --top;
  while (bottom < 127 && red(48, bottom + 1)) ++bottom;
  EXPECT_NEAR(right - left, bottom - top, 2) << "square on screen: the projection took the rect's aspect";
  // The middle of the box is at row 48, the centre of the square; centred on the whole window it
  // would be at 64.
  EXPECT_NEAR((top + bottom) * 0.5f, 48.f, 1.5f);
  EXPECT_EQ(at(48, 90), glm::ivec4(0, 255, 0, 255)) << "sky above the strip";
  for (int y : {97, 112, 127}) EXPECT_EQ(at(48, y), glm::ivec4(0, 0, 255, 255)) << "strip row " << y;
  EXPECT_EQ(at(1, 126), glm::ivec4(255, 255, 255, 255)) << "the UI is drawn over the strip";
  renderer->ReleaseMesh(box);
}

TEST_F(GlRendererTest, UiQuadsUseTopLeftOriginAndFillCutsThem) {
  // The canvas is 100 x 100 whatever the window's size, so the fractions passed to Pixel read
  // directly as canvas percentages.
  frame.canvasSize = {100, 100};
  frame.AddQuad({0, 0, 50, 50}, {0, 1, 0, 1});  // top-left quarter
  auto& bar = frame.AddQuad({0, 80, 100, 20}, {1, 1, 0, 1});
  bar.fill = eng::FillMode::Horizontal;
  // Half of the 100-wide bar is drawn, from 0 to 50, so at 0.9 of the height x 0.25 is yellow and
  // x 0.75 still shows the clear colour.
  bar.fillAmount = 0.5f;
  renderer->Render(frame);
  const eng::Image img = renderer->ReadPixels();
  EXPECT_EQ(Pixel(img, 0.25f, 0.25f), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(Pixel(img, 0.75f, 0.25f), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(Pixel(img, 0.25f, 0.9f), glm::ivec4(255, 255, 0, 255));
  EXPECT_EQ(Pixel(img, 0.75f, 0.9f), glm::ivec4(0, 0, 255, 255));
}

TEST_F(GlRendererTest, SpriteShowsTheUvRectOfItsTexture) {
  eng::Image img;  // 2 x 1: red, green
  img.width = 2;
  img.height = 1;
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  const auto tex = renderer->CreateTexture(img);
  frame.canvasSize = {100, 100};
  auto& q = frame.AddQuad({0, 0, 100, 100}, {1, 1, 1, 1}, tex);
  // The green texel spans u 0.5 to 1 and has its centre at 0.75; further left, linear filtering
  // would mix in red.
  q.uv = {0.75f, 0, 1, 1};  // inside the green texel only
  renderer->Render(frame);
  EXPECT_EQ(Pixel(renderer->ReadPixels(), 0.5f, 0.5f), glm::ivec4(0, 255, 0, 255));
  renderer->ReleaseTexture(tex);
}

TEST_F(GlRendererTest, ChineseTextPutsInkInsideItsRectAndScreenshotIsWritten) {
  frame.canvasSize = {96, 128};
  frame.AddText("比赛胜利", {0, 0, 96, 40}, 20, {1, 1, 1, 1}, eng::TextAlign::Center, eng::TextVAlign::Middle);
  renderer->Render(frame);
  const eng::Image img = renderer->ReadPixels();
  int inkInside = 0, inkOutside = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // The clear colour has no red, so the red channel alone shows the white text; faint edge
      // pixels up to 128 are not counted.
      const bool ink = img.rgba[(static_cast<std::size_t>(y * img.width + x)) * 4] > 128;
      (static_cast<float>(y) < 40.0f * static_cast<float>(img.height) / 128.0f ? inkInside : inkOutside) += ink;
    }
  }
  EXPECT_GT(inkInside, 50);
  EXPECT_EQ(inkOutside, 0);
  testing_support::TempDir dir;
  const auto path = (dir.Path() / "shot.png").string();
  // Nothing is rendered between ReadPixels and this call, so the file holds the frame checked
  // above.
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  std::string err;
  EXPECT_EQ(eng::Image::Load(path, err).width, img.width);
}

// Sprites and texts in painter's order share one draw call: the texts lie on one atlas page.
TEST_F(GlRendererTest, SpritesAndTextsShareOneUiCall) {
  frame.canvasSize = {96, 128};
  for (int i = 0; i < 4; ++i) {
    const float y = static_cast<float>(i) * 30.f;
    frame.AddQuad({0, y, 96, 28}, {0, 0, 0, 1});
    frame.AddText(std::to_string(100 + i), {0, y, 96, 28}, 20, {1, 1, 1, 1}, eng::TextAlign::Center,
                  eng::TextVAlign::Middle);
  }
  renderer->Render(frame);
  EXPECT_EQ(renderer->Stats().uiDrawCalls, 1u);
  // Each text's ink shows over its own black bar, none over another's.
  const eng::Image img = renderer->ReadPixels();
  for (int i = 0; i < 4; ++i) {
    int ink = 0;
    for (int y = i * 30; y < i * 30 + 28; ++y)
      for (int x = 0; x < img.width; ++x) ink += img.rgba[(static_cast<std::size_t>(y * img.width + x)) * 4] > 128;
    EXPECT_GT(ink, 20) << "bar " << i;
  }
}

TEST_F(GlRendererTest, SteadyFrameAllocatesNothing) {
  const auto box = renderer->CreateMesh(eng::MeshFactory::Box());
  // Three frames bring the buffers and the text drawing to a steady state. They include both text
  // alphas that FillSampleFrame alternates between, so the counted frames bring nothing new.
  for (int i = 0; i < 3; ++i) {
    render_test::FillSampleFrame(frame, box, i);
    renderer->Render(frame);
  }
  if (!testing_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted under sanitizers";
  testing_support::AllocationCounter counter;
  for (int i = 3; i < 6; ++i) {
    render_test::FillSampleFrame(frame, box, i);
    renderer->Render(frame);
  }
  EXPECT_EQ(counter.Count(), 0u);
  // Each sample frame has two texts, so 2 rather than 6 shows that Stats describes the last frame
  // and not a sum.
  EXPECT_EQ(renderer->Stats().uiTexts, 2u);
  renderer->ReleaseMesh(box);
}

}  // namespace
