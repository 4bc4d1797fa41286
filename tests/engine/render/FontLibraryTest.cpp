// Text measuring without a window: what UI layout relies on headless.
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "tests/support/LogCapture.h"

namespace {

// Measures and wraps text with a FontLibrary and no window, then checks the fallback for a font
// that cannot be loaded. The library is built once per suite and shared by its tests. The wrap
// suite inherits the same setup, so it builds and deletes a library of its own through the same
// static pointer.
class FontLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts = new eng::FontLibrary(); }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  static eng::FontLibrary* fonts;
};
eng::FontLibrary* FontLibraryTest::fonts = nullptr;

TEST_F(FontLibraryTest, ChineseTextHasWidthThatGrowsWithCharactersAndSize) {
  ASSERT_TRUE(fonts->Ok()) << fonts->Path();
  const glm::vec2 two = fonts->Measure("比赛", 40);
  const glm::vec2 four = fonts->Measure("比赛胜利", 40);
  const glm::vec2 full = fonts->Measure("比赛胜利 第12关 $150", 40);
  EXPECT_GT(two.x, 0);
  EXPECT_GT(two.y, 0);
  EXPECT_NEAR(four.x, 2 * two.x, 2.0f);  // CJK glyphs are all one em wide
  EXPECT_GT(full.x, four.x);
  // Height follows the font size, not the characters, so adding Latin letters and digits leaves it
  // unchanged.
  EXPECT_EQ(full.y, two.y);
  const glm::vec2 big = fonts->Measure("比赛胜利", 80);
  EXPECT_NEAR(big.x, 2 * four.x, 4.0f);
  EXPECT_EQ(fonts->Measure("", 40), glm::vec2(0));
}

// One wrapping case; a width of 0 means that only newlines break the text.
struct WrapCase {
  const char* name;
  const char* text;
  float width;
  std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class FontWrapTest : public FontLibraryTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(FontWrapTest, BreaksLinesWhereAReaderExpects) {
  ASSERT_TRUE(fonts->Ok());
  const WrapCase& c = GetParam();
  const std::string text = c.text;
  std::vector<eng::TextLine> lines;
  fonts->Layout(text, 40, c.width, lines);
  std::vector<std::string> got;
  for (const auto& l : lines) {
    // start and length count bytes of the UTF-8 text, not characters, so they can go straight to
    // substr.
    got.push_back(text.substr(l.start, l.length));
    if (c.width > 0) {
      EXPECT_LE(l.width, c.width + 0.5f) << got.back();
    }
  }
  // The space at a break belongs to neither line: "go go gone" gives "go go" and "gone".
  EXPECT_EQ(got, c.lines);
}

// At 40 px a CJK glyph is 40 wide, so 130 px holds three of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontWrapTest,
    ::testing::Values(WrapCase{"NoWrap", "比赛胜利 第12关", 0, {"比赛胜利 第12关"}},
                      WrapCase{"NewLines", "第一行\n\n第三", 0, {"第一行", "", "第三"}},
                      WrapCase{"CjkBreaksAnywhere", "比赛胜利第十二关", 130, {"比赛胜", "利第十", "二关"}},
                      WrapCase{"LatinBreaksAtSpaces", "go go gone", 110, {"go go", "gone"}},
                      WrapCase{"OverlongWordIsCut", "abcdefghijkl", 100, {"abcd", "efghij", "kl"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontLibraryFallback, MissingFontLogsAndStillMeasures) {
  // The capture must exist before the library, because the failure is logged while the library is
  // being constructed.
  testing_support::LogCapture log;
  eng::FontLibrary fonts("/nonexistent/font.ttf");
  EXPECT_FALSE(fonts.Ok());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(fonts.Measure("ab比", 20), glm::vec2(40, 24));
}

}  // namespace
