// Where the text atlas puts each text on a page, and when a page is full.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ShelfPacker.h"

namespace {

// Feeds rectangles in order to a 64 pixel packer and checks whether they fit and where they land.
// The rectangles of a case share one packer, so an expected position depends on those placed
// before it.
struct Rect {
  int w, h;
  bool fits;
  glm::ivec2 at{0};  // checked when it fits
};

struct Case {
  const char* name;
  std::vector<Rect> rects;
};

class ShelfPackerCases : public ::testing::TestWithParam<Case> {};

TEST_P(ShelfPackerCases, PlacesRowsAPixelApart) {
  eng::ShelfPacker packer(64);
  for (const Rect& r : GetParam().rects) {
    // Starts outside the page, so a successful Place that wrote no position would fail the
    // comparison below.
    glm::ivec2 at{-1};
    EXPECT_EQ(packer.Place(r.w, r.h, at), r.fits) << GetParam().name << " " << r.w << "x" << r.h;
    if (r.fits) {
      EXPECT_EQ(at, r.at) << GetParam().name << " " << r.w << "x" << r.h;
    }
  }
}

// Positions include the one pixel gap: 20 + 1 gives x 21, then 42, and 42 + 20 = 62 still fits in
// 64. Two 30 high rows end at 61, so a third would start at 62 and overrun the page.
INSTANTIATE_TEST_SUITE_P(
    Pages, ShelfPackerCases,
    ::testing::Values(
        Case{"side by side on one shelf", {{20, 10, true, {0, 0}}, {20, 9, true, {21, 0}}, {20, 10, true, {42, 0}}}},
        Case{"a much lower text opens its own shelf", {{20, 20, true, {0, 0}}, {20, 8, true, {0, 21}}}},
        Case{"a full shelf goes on below", {{40, 10, true, {0, 0}}, {40, 10, true, {0, 11}}}},
        Case{"too large or empty never fits", {{65, 4, false}, {4, 65, false}, {0, 4, false}}},
        Case{"a full page says so", {{64, 30, true, {0, 0}}, {64, 30, true, {0, 31}}, {64, 30, false}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ShelfPacker, ClearedPageStartsAtTheTopAgain) {
  eng::ShelfPacker packer(64);
  glm::ivec2 at{0};
  // Leaves too few rows for another 10 high text, so the next call must fail until the page is
  // cleared.
  ASSERT_TRUE(packer.Place(64, 60, at));
  EXPECT_FALSE(packer.Place(10, 10, at));
  packer.Clear();
  ASSERT_TRUE(packer.Place(10, 10, at));
  EXPECT_EQ(at, glm::ivec2(0, 0));
}

}  // namespace
