// The canvas draw pass: painter's order over the hierarchy and the canvases, rects flipped to
// the renderer's top-left origin, fills, fades, clipping, text sizing and rich text.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace ui_test;

namespace {

// Turns small widget trees into a flat draw list and checks what a renderer would receive. Items
// stand in painting order, and each names its source object, its kind and an index into the array
// of that kind, where the quads and texts keep their geometry and style. Every build replaces the
// list's contents, so a test changes a widget, builds again and reads the same list. Rich text is
// checked twice, first in the parser alone and then as runs in the list, and the last test looks
// widgets up in the component registry.
class UiDraw : public UiFixture {
 protected:
  std::vector<std::string> Order() {
    ui->BuildDrawList(list);
    std::vector<std::string> names;
    for (const auto& item : list.items) names.push_back(item.source->name);
    return names;
  }
  UiDrawList list;
};

// The order is a depth-first walk: a parent, then each child with its whole subtree, before the
// next sibling. B1a therefore follows B1, and all of A's subtree precedes B.
TEST_F(UiDraw, ParentsDrawUnderChildrenAndEarlierSiblingsUnderLaterOnes) {
  SceneObject* a = Add<UiImage>("A", nullptr, Stretch())->gameObject();
  Add<UiImage>("A1", a, Stretch());
  Add<Text>("A2", a, Stretch())->text = "label";
  SceneObject* b = Add<UiImage>("B", nullptr, Stretch())->gameObject();
  SceneObject* b1 = Add<UiImage>("B1", b, Stretch())->gameObject();
  Add<UiImage>("B1a", b1, Stretch());
  Add<Text>("Empty", b, Stretch());  // no text, nothing drawn
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "A1", "A2", "B", "B1", "B1a"}));

  // Switching B1 off takes its child B1a out of the list too, and moving B to the front of its
  // siblings paints it before A's whole subtree.
  b1->SetActive(false);
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(Order(), (std::vector<std::string>{"B", "A", "A1", "A2"}));
  // The fourth item is A2. Its index counts within the text array alone, not over all items, so
  // the kind has to be known before the index is used.
  EXPECT_EQ(list.items[3].kind, UiDrawKind::Text);
  EXPECT_EQ(list.TextOf(list.texts[list.items[3].index]), "label");
}

// The canvas with order -1 is created last and still paints first, so the sort order outranks
// creation order. The image added without a parent lands between the two.
TEST_F(UiDraw, CanvasesDrawInSortOrder) {
  SceneObject* topObj = world.CreateObject("Top");
  topObj->AddComponent<RectTransform>();
  topObj->AddComponent<Canvas>()->sortOrder = 10;
  Add<UiImage>("OnTop", topObj, Stretch());
  Add<UiImage>("Below", nullptr, Stretch());
  SceneObject* lowObj = world.CreateObject("Low");
  lowObj->AddComponent<RectTransform>();
  lowObj->AddComponent<Canvas>()->sortOrder = -1;
  Add<UiImage>("Lowest", lowObj, Stretch());
  EXPECT_EQ(Order(), (std::vector<std::string>{"Lowest", "Below", "OnTop"}));
}

TEST_F(UiDraw, RectsArriveWithTheOriginTopLeftInCanvasUnits) {
  ui->SetScreenSize({1080, 2340});  // a taller phone: the canvas grows to 2340 units
  auto* img = Add<UiImage>("Corner", nullptr, {Vec2{0.f}, Vec2{0.f}, Vec2{0.f}, Vec2{10, 20}, Vec2{100, 50}});
  img->sprite = "ui/coin";
  ui->BuildDrawList(list);
  EXPECT_EQ(list.canvasSize, (Vec2{1080, 2340}));
  ASSERT_EQ(list.quads.size(), 1u);
  // In the layout the image spans y 20 to 70 measured from the bottom. The list measures from the
  // top, so its upper edge is at 2340 - 70 = 2270.
  EXPECT_EQ(list.quads[0].rect, (UiDrawRect{10, 2340 - 70, 100, 50}));
  EXPECT_EQ(list.TextureOf(list.quads[0]), "ui/coin");
  EXPECT_FALSE(list.quads[0].clipped);
}

// The uv holds left, top, right, bottom and runs downwards like the rect. Origin 0 starts a linear
// fill at the left or bottom edge, origin 1 at the right or top.
struct FillCase {
  const char* name;
  UiFillMethod method;
  int origin;
  float amount;
  UiDrawRect rect;  // of a 200 × 100 image whose top-left is at (0, 0)
  Vec4 uv;
};

// A linear fill crops the picture rather than squeezing it, so rect and uv must shrink by the same
// share. At 0.25 from the right, the 200 wide image keeps 50 units starting at x 150, and its uv
// starts at 0.75.
TEST_F(UiDraw, HorizontalAndVerticalFillsArriveCropped) {
  const FillCase cases[] = {
      {"none", UiFillMethod::None, 0, 0.3f, {0, 0, 200, 100}, {0, 0, 1, 1}},
      {"horizontal from the left", UiFillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
      {"horizontal from the right", UiFillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.75f, 0, 1, 1}},
      {"vertical from the bottom", UiFillMethod::Vertical, 0, 0.4f, {0, 60, 200, 40}, {0, 0.6f, 1, 1}},
      {"vertical from the top", UiFillMethod::Vertical, 1, 0.4f, {0, 0, 200, 40}, {0, 0, 1, 0.4f}},
      {"radial is left to the renderer", UiFillMethod::Radial360, 2, 0.6f, {0, 0, 200, 100}, {0, 0, 1, 1}},
      {"over-full clamps", UiFillMethod::Horizontal, 0, 1.5f, {0, 0, 200, 100}, {0, 0, 1, 1}},
  };
  // Anchors and pivot sit at the top left, so the uncropped rect starts at (0, 0) in draw units
  // and the expected numbers need no offset.
  auto* img = Add<UiImage>("Bar", nullptr, {Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{0.f}, Vec2{200, 100}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    ui->BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    const auto& q = list.quads[0];
    EXPECT_NEAR(q.rect.x, c.rect.x, 1e-3f);
    EXPECT_NEAR(q.rect.y, c.rect.y, 1e-3f);
    EXPECT_NEAR(q.rect.w, c.rect.w, 1e-3f);
    EXPECT_NEAR(q.rect.h, c.rect.h, 1e-3f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q.uv[i], c.uv[i], 1e-5f) << i;
    // A linear fill is fully expressed by the cropped rect and uv, so the quad carries no fill
    // kind. A radial one cannot be cut to a rect and keeps its full size plus the kind.
    EXPECT_EQ(q.fill, c.method == UiFillMethod::Radial360 ? UiDrawFill::Radial360 : UiDrawFill::None);
  }
  img->fillMethod = UiFillMethod::Radial360;
  img->fillAmount = 0;  // an empty fill draws nothing
  ui->BuildDrawList(list);
  EXPECT_TRUE(list.quads.empty());
}

// Four edges bound three pieces, so piece n reaches from edge n to edge n + 1. Two equal middle
// edges stand for a middle row without height.
struct SliceCase {
  const char* name;
  Vec2 size;           // of the image, canvas pixels
  float fill;          // horizontal fill from the left (1: whole)
  float columns[4];    // x edges of the three columns in draw units
  float rows[4];       // y edges of the three rows (top down)
};

TEST_F(UiDraw, SlicedImagesKeepTheirCornersAndStretchTheRest) {
  // A 40 × 40 pixel sprite in the atlas' uv square (0.5, 0) – (1, 0.5) with 10 pixel corners
  // (left, bottom, right, top = 10, 10, 10, 10), drawn at 2 canvas pixels per sprite pixel.
  auto* img = Add<UiImage>("Frame", nullptr, {Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{0.f}, Vec2{200, 100}});
  img->sprite = "atlas";
  img->uvRect = {0.5f, 0, 1, 0.5f};
  img->type = UiImageType::Sliced;
  img->border = {10, 10, 10, 10};
  img->spriteSize = {40, 40};
  img->borderScale = 2;
  // A 10 pixel border at scale 2 takes 20 units. At height 30 the two borders want 40, so both
  // shrink by 30 / 40 to 15, while the width of 200 leaves the columns alone. The half fill first
  // shortens the rect to 100 and then slices it, so the right border still shows whole, from 80 to
  // 100.
  const SliceCase cases[] = {
      {"corners keep 20 units", {200, 100}, 1, {0, 20, 180, 200}, {0, 20, 80, 100}},
      {"a rect lower than both borders shrinks them alike", {200, 30}, 1, {0, 20, 180, 200}, {0, 15, 15, 30}},
      {"a fill slices the shortened rect", {200, 100}, 0.5f, {0, 20, 80, 100}, {0, 20, 80, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    img->GetComponent<RectTransform>()->sizeDelta = c.size;
    img->fillMethod = c.fill < 1 ? UiFillMethod::Horizontal : UiFillMethod::None;
    img->fillAmount = c.fill;
    ui->BuildDrawList(list);
    // Zero-height middle rows are left out.
    const int rows = c.rows[1] == c.rows[2] ? 2 : 3;
    // This has to stop the test on a mismatch, because the code below indexes from both ends of
    // the array.
    ASSERT_EQ(list.quads.size(), static_cast<std::size_t>(3 * rows));
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
      const UiDrawQuad& q = list.quads[i];
      EXPECT_EQ(list.TextureOf(q), "atlas");
      // Each row is emitted left to right, so the remainder by 3 gives the column even when the
      // middle row is missing.
      const int col = static_cast<int>(i % 3);
      EXPECT_NEAR(q.rect.x, c.columns[col], 1e-3f) << i;
      EXPECT_NEAR(q.rect.x + q.rect.w, c.columns[col + 1], 1e-3f) << i;
    }
    // Rows are emitted bottom up: the last three are the top row, with the top band of the uv.
    const UiDrawQuad& topLeft = list.quads[list.quads.size() - 3];
    EXPECT_NEAR(topLeft.rect.y, c.rows[0], 1e-3f);
    EXPECT_NEAR(topLeft.rect.y + topLeft.rect.h, c.rows[1], 1e-3f);
    // The corner's uv is the same in all cases. When the borders shrink to 15 units the corner is
    // squeezed, not cropped, and still shows its full 10 sprite pixels.
    EXPECT_NEAR(topLeft.uv[0], 0.5f, 1e-5f);
    EXPECT_NEAR(topLeft.uv[1], 0.f, 1e-5f);
    EXPECT_NEAR(topLeft.uv[2], 0.5f + 0.5f / 4, 1e-5f);  // 10 of the sprite's 40 pixels
    EXPECT_NEAR(topLeft.uv[3], 0.5f / 4, 1e-5f);
    // Index 2 closes the first row emitted, which is the bottom one, so its uv must end at the far
    // corner of the sprite's square, (1, 0.5).
    const UiDrawQuad& bottomRight = list.quads[2];
    EXPECT_NEAR(bottomRight.uv[2], 1.f, 1e-5f);
    EXPECT_NEAR(bottomRight.uv[3], 0.5f, 1e-5f);
  }
  // Without its middle only the rim is drawn.
  img->fillMethod = UiFillMethod::None;
  img->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  img->fillCenter = false;
  ui->BuildDrawList(list);
  EXPECT_EQ(list.quads.size(), 8u);
  // The middle piece is the one that would start at (20, 20), just inside the left and top
  // borders.
  for (const UiDrawQuad& q : list.quads) EXPECT_FALSE(q.rect.x == 20 && q.rect.y == 20) << "the middle piece";
  // Without a sprite size (or a sprite) there is nothing to slice: one plain quad.
  img->spriteSize = {0, 0};
  // The middle is still switched off here, yet the plain quad is drawn: that setting matters only
  // to an image that is really sliced.
  ui->BuildDrawList(list);
  EXPECT_EQ(list.quads.size(), 1u);
}

TEST_F(UiDraw, OutlinedAndBoldTextsDrawTheirCopiesUnderTheText) {
  auto* t = Add<Text>("Money", nullptr, At({100, 100}, {200, 50}));
  t->text = "1234";
  t->fontSize = 40;
  // The text is half transparent and the outline opaque, so a rim alpha of 0.5 can only come from
  // multiplying the two.
  t->color = {1, 0.8f, 0, 0.5f};
  t->outlineColor = {0, 0, 0, 1};
  t->outlineWidth = 3;
  ui->BuildDrawList(list);
  ASSERT_EQ(list.texts.size(), 9u);  // eight rim copies, then the text
  const UiDrawText& main = list.texts.back();
  EXPECT_EQ(list.items.back().kind, UiDrawKind::Text);
  // Index 8 is the ninth text, so the main text is the last item and covers its rim.
  EXPECT_EQ(list.items.back().index, 8u);
  EXPECT_EQ(main.color, t->color);
  float farthest = 0;
  // Stops one short of the end, since the last entry is the main text and not a rim copy.
  for (std::size_t i = 0; i + 1 < list.texts.size(); ++i) {
    const UiDrawText& rim = list.texts[i];
    EXPECT_EQ(list.TextOf(rim), "1234");
    EXPECT_EQ(rim.color, (Vec4{0, 0, 0, 0.5f})) << "the rim fades with the text";
    EXPECT_EQ(rim.fontSize, main.fontSize);
    farthest = std::max(farthest, std::hypot(rim.rect.x - main.rect.x, rim.rect.y - main.rect.y));
  }
  // The width is a radius: a diagonal copy moved by 3 on both axes would lie about 4.24 away and
  // fail here.
  EXPECT_NEAR(farthest, 3, 1e-3f);

  t->bold = true;
  t->outlineWidth = 0;
  ui->BuildDrawList(list);
  ASSERT_EQ(list.texts.size(), 2u);
  // Bold is made of two draws of the same text, the lower one moved right by 0.045 of the font
  // size, here 1.8 units. Both share one colour, so the letters just look thicker.
  EXPECT_NEAR(list.texts[0].rect.x - list.texts[1].rect.x, 40 * 0.045f, 1e-3f);
  EXPECT_EQ(list.texts[0].color, list.texts[1].color);
}

TEST_F(UiDraw, GroupsFadeTheirSubtreeAndMasksClipIt) {
  SceneObject* panel =
      Node("Panel", nullptr, {Vec2{0, 1}, Vec2{0, 1}, Vec2{0, 1}, Vec2{0.f}, Vec2{400, 300}});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->AddComponent<RectMask>();
  auto* inner = Add<UiImage>("Inner", panel, Stretch());
  inner->color = {1, 0, 0, 0.8f};
  ui->BuildDrawList(list);
  // The panel has no graphic of its own, so the single quad is the inner image.
  ASSERT_EQ(list.quads.size(), 1u);
  // The group's alpha multiplies only the image's alpha, 0.8 × 0.5 = 0.4, and leaves red, green
  // and blue as they are.
  EXPECT_EQ(list.quads[0].color, (Vec4{1, 0, 0, 0.4f}));
  EXPECT_TRUE(list.quads[0].clipped);
  EXPECT_EQ(list.quads[0].clip, (UiDrawRect{0, 0, 400, 300}));
}

struct FitCase {
  const char* name;
  bool bestFit, wrap;
  float expected;
};

TEST_F(UiDraw, TextSizeIsTheAuthoredOneOrTheLargestThatFits) {
  // The estimate measurer: half an em per Latin letter, lines 1.2 em high.
  auto* t = Add<Text>("Label", nullptr, At({0, 0}, {100, 50}));
  t->text = "Hello world";
  t->fontSize = 30;
  t->minSize = 10;
  t->maxSize = 40;
  t->alignment = UiTextAnchor::MiddleCenter;
  // Best fit lands on whole sizes. On one line, 100 / 5.5 = 18.2 gives 18. Wrapped, 50 / 2.4 =
  // 20.8 gives 20, where the whole text would be 110 wide and so has to break. Without best fit
  // the authored 30 stays, whether or not it fits the box.
  const FitCase cases[] = {
      {"authored size", false, true, 30},
      {"one line: 5.5 em across 100", true, false, 18},
      {"wrapped: two lines of 1.2 em in 50", true, true, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t->bestFit = c.bestFit;
    t->wrap = c.wrap;
    ui->BuildDrawList(list);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_FLOAT_EQ(list.texts[0].fontSize, c.expected);
    EXPECT_EQ(list.texts[0].align, UiHAlign::Center);
    EXPECT_EQ(list.texts[0].valign, UiVAlign::Middle);
    EXPECT_EQ(list.texts[0].wrap, c.wrap);
  }
  // Scaled up twice, the label draws twice as large.
  t->bestFit = false;
  t->transform()->SetLocalScale({2, 2, 1});
  ui->BuildDrawList(list);
  // With best fit off, the authored 30 is multiplied by the scale of 2.
  EXPECT_FLOAT_EQ(list.texts[0].fontSize, 60);
}

// A span is a start, a length and a complete style. Positions count bytes of the plain text, after
// the tags have been taken out.
struct RichCase {
  const char* name;
  const char* source;
  const char* plain;
  std::vector<RichTextSpan> spans;
};

TEST(UiRichText, TagsBecomeStyledRangesAndAnythingElseStaysText) {
  const RichTextStyle base{Vec4{1.f}, 36, false};
  const Vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
  // Text in the base style gets no span, so plain input yields none. Nested tags split the text
  // wherever the style changes, and each piece carries the combined style, as with the bold b that
  // stays green. In the Chinese case two characters of three bytes each put x5 at byte 6. A tag
  // that does not parse stays visible as typed.
  const RichCase cases[] = {
      {"plain", "x12", "x12", {}},
      {"colour", "x<color=#FF0000>12</color>", "x12", {{1, 2, {red, 36, false}}}},
      {"colour with alpha",
       "<color=#00FF0080>a</color>b",
       "ab",
       {{0, 1, {Vec4{0, 1, 0, 128 / 255.f}, 36, false}}}},
      {"bold", "<b>A</b>B", "AB", {{0, 1, {Vec4{1.f}, 36, true}}}},
      {"size", "<size=50>big</size>", "big", {{0, 3, {Vec4{1.f}, 50, false}}}},
      {"nested",
       "<color=#00FF00>a<b>b</b>c</color>",
       "abc",
       {{0, 1, {green, 36, false}}, {1, 1, {green, 36, true}}, {2, 1, {green, 36, false}}}},
      {"left open runs to the end", "<b>x", "x", {{0, 1, {Vec4{1.f}, 36, true}}}},
      {"unknown tag", "<i>x</i>", "<i>x</i>", {}},
      {"bad colour", "<color=#GG0000>x", "<color=#GG0000>x", {}},
      {"bad size", "<size=-3>x", "<size=-3>x", {}},
      {"closing with nothing open", "</b>x", "</b>x", {}},
      {"a lone angle bracket", "a < b <b>c", "a < b c", {{6, 1, {Vec4{1.f}, 36, true}}}},
      {"Chinese", "金币<color=#FF0000>x5</color>", "金币x5", {{6, 2, {red, 36, false}}}},
  };
  std::string plain;
  std::vector<RichTextSpan> spans;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same two outputs serve every case, so the parser has to replace what the previous case
    // left in them.
    RichTextParser::Parse(c.source, base, plain, spans);
    EXPECT_EQ(plain, c.plain);
    EXPECT_EQ(spans, c.spans);
  }
}

TEST_F(UiDraw, RichTextDrawsThePlainTextWithItsRuns) {
  auto* label = Add<RichText>("Money", nullptr, At({0, 0}, {400, 100}));
  label->text = "x<color=#FF0000><size=72>5</size></color>";
  label->fontSize = 36;
  ui->BuildDrawList(list);
  ASSERT_EQ(list.texts.size(), 1u);
  // The list stores the text without its tags, and the run's offsets refer to this stored form.
  EXPECT_EQ(list.TextOf(list.texts[0]), "x5");
  const auto runs = list.RunsOf(list.texts[0]);
  ASSERT_EQ(runs.size(), 1u);
  // Only the 5 at byte 1 needs a run; the x before it draws in the label's own colour and size.
  EXPECT_EQ(runs[0], (UiDrawRun{1, 1, Vec4{1, 0, 0, 1}, 72, false}));
}

TEST(UiRegistry, WidgetsRegisterUnderTheirTemplateNamesWithInheritedFields) {
  // Registration has to come before the first lookup, and this test has no fixture to do it.
  RegisterUiModule();
  const auto& reg = ComponentRegistry::Instance();
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"Image", {"color", "raycastTarget", "sprite", "fillMethod", "fillAmount", "fillOrigin"}},
      {"Button", {"interactable", "targetGraphic", "pressedColor"}},
      {"Slider", {"interactable", "minValue", "maxValue", "value", "wholeNumbers", "fillRect", "handleRect"}},
      {"RichText", {"color", "text", "fontSize", "alignment", "bestFit"}},
      {"InputField", {"interactable", "text", "characterLimit", "textComponent"}},
      {"Canvas", {"referenceResolution", "matchWidthOrHeight", "sortOrder"}},
      {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const ComponentTypeInfo* info = reg.Find(c.type);
    // Stops the test at a missing type, because the field lookups below go through this pointer.
    ASSERT_NE(info, nullptr);
    for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << f;
  }
  auto made = reg.Find("Image")->create();
  // The registered name need not match the C++ class: "Image" creates a UiImage.
  EXPECT_NE(dynamic_cast<UiImage*>(made.get()), nullptr);
}

}  // namespace
