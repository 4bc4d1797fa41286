// The passes after the meshes: route lines, particles, the canvases' UI, the overlay labels, and
// the finger that reaches the UI through the view.
#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "engine/scene/Application.h"
#include "engine/ui/UiModule.h"
#include "engine/view/TextureCache.h"
#include "engine/view/UiFrameWriter.h"
#include "tests/engine/view/ViewFixture.h"

namespace view_test {
namespace {

using EffectsTest = ViewFixture;

// The points are local to an object at x = 10, so (1, 0, 10) has to arrive as (11, 0, 10). Closing
// the loop repeats the first point as a fourth. Width and colour are the same at both ends, and
// the whole route is a single line.
TEST_F(EffectsTest, LinesArriveInWorldSpaceAndClosedWhenLooped) {
  AddCamera();
  SceneObject* o = world.CreateObject("Route");
  o->transform()->SetLocalPosition({10, 0, 0});
  auto* line = o->AddComponent<LineRenderer>();
  const Vec3 pts[] = {{0, 0, 0}, {0, 0, 5}, {1, 0, 10}};
  line->SetPositions(pts);
  line->useWorldSpace = false;
  line->loop = true;
  line->startWidth = line->endWidth = 0.4f;
  line->startColor = line->endColor = {1, 1, 0, 1};
  Frame();
  const RenderFrame& f = view->LastFrame();
  ASSERT_EQ(f.lines.size(), 1u);
  const auto drawn = f.Points(f.lines[0]);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0], Vec3(10, 0, 0));
  EXPECT_EQ(drawn[2], Vec3(11, 0, 10));
  EXPECT_EQ(drawn[3], drawn[0]);
  EXPECT_FLOAT_EQ(f.lines[0].width, 0.4f);
}

// Each piece has one width and one colour, taken at its middle. Over two equal pieces from 0 to 1
// the middles are at 0.25 and 0.75.
TEST_F(EffectsTest, AGradedLineIsDrawnPieceByPiece) {
  AddCamera();
  auto* line = world.CreateObject("Route")->AddComponent<LineRenderer>();
  const Vec3 pts[] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
  line->SetPositions(pts);
  line->startWidth = 0;
  line->endWidth = 1;
  line->startColor = {0, 0, 0, 1};
  line->endColor = {1, 1, 1, 1};
  Frame();
  const RenderFrame& f = view->LastFrame();
  ASSERT_EQ(f.lines.size(), 2u);
  EXPECT_FLOAT_EQ(f.lines[0].width, 0.25f);
  EXPECT_FLOAT_EQ(f.lines[1].width, 0.75f);
  EXPECT_FLOAT_EQ(f.lines[1].color.r, 0.75f);
  EXPECT_EQ(f.Points(f.lines[1])[0], Vec3(0, 0, 1));
}

// With no speed, no emission shape and no automatic start, the three emitted particles stay at the
// system's own position, so it can be compared exactly.
TEST_F(EffectsTest, ParticlesAreBillboardsAtTheirWorldPositions) {
  AddCamera();
  SceneObject* o = world.CreateObject("Sparks");
  o->transform()->SetLocalPosition({0, 3, 0});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0.f;
  ps->main.startSize = 0.5f;
  ps->main.startColor = Vec4{1, 0.5f, 0, 1};
  ps->shape.enabled = false;
  ps->Emit(3);
  // Under an inactive parent nothing of it is drawn.
  SceneObject* off = world.CreateObject("Off");
  // The five particles emitted under this object would raise the count to 8 if they were drawn.
  off->SetActive(false);
  world.CreateObject("Sub", off->transform())->AddComponent<ParticleSystem>()->Emit(5);
  Frame();
  const RenderFrame& f = view->LastFrame();
  ASSERT_EQ(f.particles.size(), 3u);
  EXPECT_EQ(f.particles[0].position, Vec3(0, 3, 0));
  EXPECT_FLOAT_EQ(f.particles[0].size, 0.5f);
  EXPECT_EQ(f.particles[0].color, Vec4(1, 0.5f, 0, 1));
}

// A canvas on a 540 × 960 window: canvas units are twice the window's pixels.
class UiPassTest : public ViewFixture {
 protected:
  // The UI system and camera are in place before the canvas is created. The canvas has no size set
  // here; it follows the window once the view has run a frame.
  UiPassTest() {
    ui = world.AddSystem<UiEventSystem>(world);
    AddCamera();
    canvasObj = world.CreateObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
  }
  // Input is static and outlives the fixture, so a finger left down would reach the next test
  // without this reset.
  ~UiPassTest() override { Input::Reset(); }

  // Anchors and pivot are all at the bottom-left, so pos is the node's lower left corner in canvas
  // units, with y going up.
  SceneObject* Node(const char* name, Vec2 pos, Vec2 size) {
    SceneObject* o = world.CreateObject(name, canvasObj->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
  }
  // Sets the held state and the two edges separately, so a test can describe a press and release
  // within one frame. Nothing reaches the UI until the next Frame().
  void Finger(bool down, bool pressed, bool released, Vec2 pos) {
    FingerState f;
    f.down = down;
    f.pressed = pressed;
    f.released = released;
    f.position = pos;
    Input::SetFrame(f, false);
  }

  UiEventSystem* ui = nullptr;
  SceneObject* canvasObj = nullptr;
};

// Panel and label cover the same area, so only their order decides what is on top. That order is
// in f.ui, whose items give a kind and an index into the quads or the texts. The panel spans y
// 1720 to 1920 counted from the bottom, which becomes 0 to 200 counted from the top.
TEST_F(UiPassTest, CanvasItemsFollowTheMeshesInPaintersOrder) {
  SceneObject* panel = Node("Panel", {0, 1720}, {1080, 200});  // the top 200 units
  panel->AddComponent<UiImage>()->color = {0, 0, 1, 1};
  SceneObject* label = Node("Label", {0, 1720}, {1080, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "比赛胜利 第12关 $150";
  text->fontSize = 60;
  text->alignment = UiTextAnchor::MiddleCenter;
  Frame();
  const RenderFrame& f = view->LastFrame();
  EXPECT_EQ(f.canvasSize, Vec2(1080, 1920));
  ASSERT_EQ(f.ui.size(), 2u);
  ASSERT_EQ(f.ui[0].kind, UiItemKind::Quad);
  const UiQuad& q = f.quads[f.ui[0].index];
  EXPECT_FLOAT_EQ(q.rect.y, 0);  // top-left origin
  EXPECT_FLOAT_EQ(q.rect.h, 200);
  EXPECT_EQ(q.color, Vec4(0, 0, 1, 1));
  ASSERT_EQ(f.ui[1].kind, UiItemKind::Text);
  const UiText& t = f.texts[f.ui[1].index];
  EXPECT_EQ(f.Text(t), "比赛胜利 第12关 $150");
  EXPECT_FLOAT_EQ(t.fontSize, 60);
  EXPECT_EQ(t.align, TextAlign::Center);
  EXPECT_EQ(t.valign, TextVAlign::Middle);
  // The counts come from the renderer, so they show that the items were handed on and not just
  // collected.
  EXPECT_EQ(renderer.Stats().uiQuads, 1u);
  EXPECT_EQ(renderer.Stats().uiTexts, 1u);
}

// The label is given in window pixels and has to double with the canvas scale: (10, 20) becomes
// (20, 40) and font size 40 becomes 80. It has to be the last item, above the panel.
TEST_F(UiPassTest, OverlayLabelsAreDrawnOnTopInCanvasUnitsAndCleared) {
  Node("Panel", {0, 0}, {100, 100})->AddComponent<UiImage>();
  OverlayGui::DrawLabel({10, 20, 200, 50}, "60 fps", {1, 0, 0, 1}, 40);
  Frame();
  const RenderFrame& f = view->LastFrame();
  ASSERT_EQ(f.ui.size(), 2u);
  ASSERT_EQ(f.ui.back().kind, UiItemKind::Text);
  const UiText& t = f.texts[f.ui.back().index];
  EXPECT_EQ(f.Text(t), "60 fps");
  EXPECT_FLOAT_EQ(t.rect.x, 20);  // window pixels times two
  EXPECT_FLOAT_EQ(t.rect.y, 40);
  EXPECT_FLOAT_EQ(t.fontSize, 80);
  // Labels last for one frame. The second frame requests none, so it must hold no text.
  EXPECT_TRUE(OverlayGui::labels.empty());
  Frame();
  EXPECT_EQ(view->LastFrame().texts.size(), 0u);
}

TEST_F(UiPassTest, TheFingerPressesButtonsThroughTheView) {
  SceneObject* o = Node("Button", {0, 0}, {400, 200});  // the bottom-left corner
  o->AddComponent<UiImage>();
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe(this, [&] { ++clicks; });
  // In canvas units this is (200, 120) from the bottom-left, inside the 400 by 200 button. The
  // later press at (500, 100) is (1000, 1720), far from it.
  const Vec2 over{100, 900};  // window pixels, top-left origin

  // Has to come before the first press: the press is converted with the canvas scale, which is
  // only right once the view has passed on the window size.
  Frame();  // the view has set the canvas to the window
  Finger(true, true, false, over);
  Frame();
  EXPECT_TRUE(button->IsPressed());
  Finger(false, false, true, over);
  Frame();
  EXPECT_EQ(clicks, 1);
  // Down and up inside one frame is a tap too.
  Finger(false, true, true, over);
  Frame();
  EXPECT_EQ(clicks, 2);
  // A press elsewhere clicks nothing.
  Finger(true, true, false, {500, 100});
  Frame();
  Finger(false, false, true, {500, 100});
  Frame();
  EXPECT_EQ(clicks, 2);
  // The handler refers to the local counter, which ends with this body, while the button lives on
  // in the fixture's world until later.
  button->onClick.Unsubscribe(this);
}

// After a frame the UI has to measure with the renderer's own font, so that layout and drawing
// agree on the width of a text. The results must be equal, not just close.
TEST_F(UiPassTest, TextIsMeasuredWithTheRenderersFont) {
  Frame();
  const Vec2 want = renderer.Fonts().Measure("比赛胜利", 50);
  EXPECT_EQ(ui->TextMeasurer().Measure("比赛胜利", 50, 0), want);
}

// The renderer sweeps radial fills clockwise from the top; other origins turn the quad.
struct RadialCase {
  // Origin and direction are the input; rotation and fromEnd are what the writer is expected to
  // make of them.
  int origin;
  bool clockwise;
  UiDrawRect rect;
  float rotation;
  bool fromEnd;
};

// Origin 2 needs no turn, as it matches the renderer's own start. Origin 0 needs half a turn, 1 a
// quarter and 3 three quarters. The counter-clockwise row is expressed by filling from the end. On
// the 200 by 100 rect a quarter turn would swap width and height, so no rotation is expected
// there.
TEST(UiFrameWriterTest, RadialFillOriginsTurnTheQuad) {
  NullRenderer renderer;
  TextureCache textures(renderer);
  const RadialCase cases[] = {
      {2, true, {0, 0, 100, 100}, 0, false},   {0, true, {0, 0, 100, 100}, 180, false},
      {1, false, {0, 0, 100, 100}, 90, true},  {3, true, {0, 0, 100, 100}, 270, false},
      {1, true, {0, 0, 200, 100}, 0, false},  // a quarter turn would change a non-square rect
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin);
    UiDrawList list;
    UiDrawQuad& q = list.AddQuad(nullptr);
    q.rect = c.rect;
    // Four different numbers, so that any swapped corner shows up in the comparison below.
    q.uv = {0.1f, 0.2f, 0.3f, 0.4f};
    q.fill = UiDrawFill::Radial360;
    q.fillAmount = 0.3f;
    q.fillOrigin = c.origin;
    q.fillClockwise = c.clockwise;
    RenderFrame f;
    UiFrameWriter::Append(list, f, textures);
    ASSERT_EQ(f.quads.size(), 1u);
    EXPECT_EQ(f.quads[0].fill, FillMode::Radial);
    EXPECT_FLOAT_EQ(f.quads[0].fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(f.quads[0].rotationDegrees, c.rotation);
    EXPECT_EQ(f.quads[0].fillFromEnd, c.fromEnd);
    // Half a turn turns the picture back through its uvs.
    const Vec4 uv = c.rotation == 180 ? Vec4(0.3f, 0.4f, 0.1f, 0.2f) : Vec4(0.1f, 0.2f, 0.3f, 0.4f);
    // At 180 degrees the two uv corners trade places, (0.1, 0.2) with (0.3, 0.4), which keeps the
    // picture upright while the fill turns. The other rows keep their uvs.
    EXPECT_EQ(f.quads[0].uv, uv);
  }
}

// Each item is filled in completely before the next is added, so no reference has to survive the
// list growing.
TEST(UiFrameWriterTest, ClipsCarryOverAndWhatIsClippedAwayIsLeftOut) {
  NullRenderer renderer;
  TextureCache textures(renderer);
  UiDrawList list;
  UiDrawQuad& inside = list.AddQuad(nullptr);
  inside.rect = {0, 0, 50, 50};
  inside.clipped = true;
  inside.clip = {0, 0, 20, 20};
  // Its clip is left at the default and has to count as showing nothing, so of three items two
  // reach the frame.
  UiDrawQuad& gone = list.AddQuad(nullptr);
  gone.rect = {0, 0, 50, 50};
  gone.clipped = true;  // a scroll view's content entirely outside its viewport
  UiDrawText& text = list.AddText(nullptr);
  text.text = list.AddString("<b>a</b>");
  text.rect = {0, 0, 10, 10};
  // The run starts at offset 3 because "<b>" takes up 0 to 2, and it covers the single letter
  // after it. The frame has to keep that offset, tags included.
  list.AddRun({3, 1, {1, 0, 0, 1}, 0, true});
  RenderFrame f;
  UiFrameWriter::Append(list, f, textures);
  ASSERT_EQ(f.ui.size(), 2u);
  EXPECT_FLOAT_EQ(f.quads[0].clip.w, 20);
  ASSERT_EQ(f.texts.size(), 1u);
  ASSERT_EQ(f.Runs(f.texts[0]).size(), 1u);
  EXPECT_EQ(f.Runs(f.texts[0])[0].start, 3u);
  EXPECT_EQ(f.Runs(f.texts[0])[0].color, Vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace view_test
