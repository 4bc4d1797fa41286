// Rect transform layout: anchors, pivots and sizes inside the canvas, the canvas scaled to
// screens of other aspect ratios, and window ↔ canvas point conversion.
#include <cmath>

#include "UiFixture.h"

using namespace ui_test;

namespace {

// Places rect transforms on a canvas with a 1080 × 1920 reference and compares the rects that come
// out. The first four tests stay in canvas units with the origin at the bottom left; the last two
// go through the canvas scale to window pixels, whose origin is at the top left. Rects are read
// straight after a change, with no layout call in between, so they have to follow the current
// anchors, scale and screen size.
struct LayoutCase {
  const char* name;
  Layout layout;
  UiRectF expected;  // canvas pixels, bottom-left origin
};

class UiLayout : public UiFixture {};

TEST_F(UiLayout, AnchorsAndPivotPlaceTheRectInItsParent) {
  // The size is the anchor span plus sizeDelta, and the pivot lies at its own fraction of the
  // anchor span plus anchoredPosition. For the right column the span is 0 × 1920, so the size is
  // 200 × 1820. Its pivot (1, 0.5) lands on (1080, 960), which puts the lower left corner at 1080
  // - 200 = 880 and 960 - 910 = 50.
  const LayoutCase cases[] = {
      {"full stretch", Stretch(), {0, 0, 1080, 1920}},
      {"stretch with margins",
       {Vec2{0.f}, Vec2{1.f}, Vec2{0.5f}, Vec2{0.f}, Vec2{-100, -200}},
       {50, 100, 980, 1720}},
      {"stretch, pivot and offset",
       {Vec2{0.f}, Vec2{1.f}, Vec2{0.f}, Vec2{30, 40}, Vec2{-100, -200}},
       {30, 40, 980, 1720}},
      {"bottom-left corner",
       {Vec2{0.f}, Vec2{0.f}, Vec2{0.f}, Vec2{10, 20}, Vec2{100, 50}},
       {10, 20, 100, 50}},
      {"top-right corner",
       {Vec2{1.f}, Vec2{1.f}, Vec2{1.f}, Vec2{-10, -20}, Vec2{100, 50}},
       {970, 1850, 100, 50}},
      {"top-left corner",
       {Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{20, -30}, Vec2{300, 100}},
       {20, 1790, 300, 100}},
      {"centre", {Vec2{0.5f}, Vec2{0.5f}, Vec2{0.5f}, Vec2{0.f}, Vec2{200, 100}}, {440, 910, 200, 100}},
      {"centre anchor, corner pivot",
       {Vec2{0.5f}, Vec2{0.5f}, Vec2{1, 0}, Vec2{0.f}, Vec2{200, 100}},
       {340, 960, 200, 100}},
      {"bottom bar", {Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, 0}, Vec2{0, 12}, Vec2{0, 150}}, {0, 12, 1080, 150}},
      {"right column",
       {Vec2{1, 0}, Vec2{1, 1}, Vec2{1, 0.5f}, Vec2{0.f}, Vec2{200, -100}},
       {880, 50, 200, 1820}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The nodes of earlier cases stay on the canvas, which does no harm because siblings do not
    // affect each other's rect.
    SceneObject* o = Node(c.name, nullptr, c.layout);
    EXPECT_EQ(o->GetComponent<RectTransform>()->WorldRect(), c.expected);
  }
}

TEST_F(UiLayout, ChildrenLayOutInTheirParentRect) {
  SceneObject* panel =
      Node("Panel", nullptr, {Vec2{0.f}, Vec2{0.f}, Vec2{0.f}, Vec2{100, 200}, Vec2{400, 300}});
  SceneObject* child =
      Node("Child", panel, {Vec2{0.5f, 0}, Vec2{1, 1}, Vec2{0.f}, Vec2{0.f}, Vec2{-20, -20}});
  // The anchors cover the right half of the 400 × 300 panel, a span of 200 × 300, and sizeDelta
  // takes 20 off each side length. The left edge is at 100 + 200 = 300.
  EXPECT_EQ(child->GetComponent<RectTransform>()->WorldRect(), (UiRectF{300, 200, 180, 280}));
  // An object without a rect transform in between passes its parent's rect through.
  SceneObject* plain = world.CreateObject("Plain", panel->transform());
  SceneObject* grand = Node("Grand", plain, Stretch());
  EXPECT_EQ(grand->GetComponent<RectTransform>()->WorldRect(), (UiRectF{100, 200, 400, 300}));
}

TEST_F(UiLayout, ScaleGrowsANodeAndItsChildrenAroundThePivot) {
  SceneObject* panel =
      Node("Panel", nullptr, {Vec2{0.f}, Vec2{0.f}, Vec2{0.f}, Vec2{100, 100}, Vec2{200, 100}});
  SceneObject* child = Node("Child", panel, {Vec2{0.f}, Vec2{0.f}, Vec2{0.f}, Vec2{10, 10}, Vec2{20, 20}});
  panel->transform()->SetLocalScale({2, 3, 1});  // pivot at the panel's bottom-left (100, 100)
  EXPECT_EQ(panel->GetComponent<RectTransform>()->WorldRect(), (UiRectF{100, 100, 400, 300}));
  // The child's offset scales along with its size: x is 100 + 10 × 2 = 120, y is 100 + 10 × 3 =
  // 130, and 20 × 20 becomes 40 × 60.
  EXPECT_EQ(child->GetComponent<RectTransform>()->WorldRect(), (UiRectF{120, 130, 40, 60}));
}

TEST_F(UiLayout, SetSizeWithCurrentAnchorsAccountsForTheAnchorSpan) {
  auto* rt =
      Node("Bar", nullptr, {Vec2{0.25f, 0.5f}, Vec2{0.75f, 0.5f}, Vec2{0, 0.5f}, Vec2{0.f}, Vec2{0, 40}})
          ->GetComponent<RectTransform>();
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(rt->rect().w, 300);
  // The anchors already span half the canvas, 540 units, so reaching a width of 300 takes a
  // negative sizeDelta of -240.
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 300 - 540);
  EXPECT_FLOAT_EQ(rt->rect().x, 0);  // pivot at the left edge
}

struct ScreenCase {
  const char* name;
  Vec2 screen;
  float match;
  float scale;  // window pixels per canvas pixel
  Vec2 canvasSize;
};

TEST_F(UiLayout, CanvasScalesToTheScreenByWidthHeightOrABlend) {
  // Match 0 takes the width ratio and 1 the height ratio. The blend at 0.5 is their geometric
  // mean: 1.422 and 1.067 give about 1.232, where a plain average would give 1.244. The canvas
  // size is the screen divided by the scale, so the side that does not match the reference grows
  // or shrinks.
  const ScreenCase cases[] = {
      {"half size, width", {540, 960}, 0, 0.5f, {1080, 1920}},
      {"half size, height", {540, 960}, 1, 0.5f, {1080, 1920}},
      {"tall phone, width", {1080, 2340}, 0, 1, {1080, 2340}},
      {"tall phone, height", {1080, 2340}, 1, 2340.f / 1920, {1080 * 1920.f / 2340, 1920}},
      {"tablet, blend",
       {1536, 2048},
       0.5f,
       std::sqrt(1536.f / 1080 * 2048.f / 1920),
       Vec2{1536, 2048} / std::sqrt(1536.f / 1080 * 2048.f / 1920)},
      {"landscape, width", {1920, 1080}, 0, 1920.f / 1080, {1080, 1080 * 1080.f / 1920}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui->SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    canvas->SetScreenSize(c.screen);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.05f);

    // Corner-anchored widgets stay in their screen corners; a stretched one covers the window.
    SceneObject* tr = Node("TopRight", nullptr, {Vec2{1.f}, Vec2{1.f}, Vec2{1.f}, Vec2{0.f}, Vec2{100, 100}});
    SceneObject* bl =
        Node("BottomLeft", nullptr, {Vec2{0.f}, Vec2{0.f}, Vec2{0.f}, Vec2{0.f}, Vec2{100, 100}});
    SceneObject* full = Node("Full", nullptr, Stretch());
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. The canvas top maps to
    // window y 0, hence the zero expected for this corner.
    const Vec2 trCorner = canvas->CanvasToScreen(tr->GetComponent<RectTransform>()->GetWorldCorners()[2]);
    const Vec2 blCorner = canvas->CanvasToScreen(bl->GetComponent<RectTransform>()->GetWorldCorners()[0]);
    EXPECT_NEAR(trCorner.x, c.screen.x, 0.05f);
    EXPECT_NEAR(trCorner.y, 0, 0.05f);
    EXPECT_NEAR(blCorner.x, 0, 0.05f);
    EXPECT_NEAR(blCorner.y, c.screen.y, 0.05f);
    // The 100-unit widget is 100 × scale window pixels wide whatever the screen.
    const auto corners = tr->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(canvas->CanvasToScreen(corners[2]).x - canvas->CanvasToScreen(corners[1]).x, 100 * c.scale,
                0.05f);
    // Both points lie one pixel inside opposite window corners, so the result does not hang on how
    // an exact edge is treated.
    EXPECT_TRUE(full->GetComponent<RectTransform>()->ContainsScreenPoint({1, 1}));
    EXPECT_TRUE(full->GetComponent<RectTransform>()->ContainsScreenPoint(c.screen - Vec2{1.f}));
    // Each screen builds its own three nodes, so these are switched off before the next round.
    for (SceneObject* o : {tr, bl, full}) o->SetActive(false);
  }
}

TEST_F(UiLayout, WindowPointsConvertToCanvasPointsWithYFlipped) {
  ui->SetScreenSize({540, 960});
  canvas->SetScreenSize({540, 960});
  EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), (Vec2{0, 1920}));      // window top-left
  EXPECT_EQ(canvas->ScreenToCanvas({540, 960}), (Vec2{1080, 0}));  // window bottom-right
  // At scale 0.5, x is 135 / 0.5 = 270, and y is counted from the bottom: (960 - 720) / 0.5 = 480.
  EXPECT_EQ(canvas->ScreenToCanvas({135, 720}), (Vec2{270, 480}));
  EXPECT_EQ(canvas->CanvasToScreen({270, 480}), (Vec2{135, 720}));

  auto* rt = Node("W", nullptr, {Vec2{0.f}, Vec2{0.f}, Vec2{0.5f}, Vec2{200, 400}, Vec2{100, 100}})
                 ->GetComponent<RectTransform>();
  Vec2 local;
  ASSERT_TRUE(rt->ScreenPointToLocal({110, 750}, local));  // canvas (220, 420)
  // Local points are measured from the pivot, here the centre at (200, 400), and not from the
  // rect's corner at (150, 350).
  EXPECT_EQ(local, (Vec2{20, 20}));
}

}  // namespace
