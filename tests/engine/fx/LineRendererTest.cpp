// The line renderer's points: setting them one by one or all at once, a bad index, local-space
// points seen in the world, width and colour along the line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/LineRenderer.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// Checks the line renderer through its public calls, with no drawing and no frames run. Points are
// written by index or as a whole list and read back raw or converted to world space, while width
// and colour are computed from a position along the line. The point count sets which indices are
// valid, so it has to be set before single points are written.
TEST(LineRenderer, PositionsSetOneByOneAndAllAtOnce) {
  World world;
  auto* line = world.CreateObject("Route")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(1, Vec3{1, 2, 3});
  ASSERT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(0), Vector3::zero);
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 2, 3}));

  const std::vector<Vec3> pts{{0, 0, 0}, {0, 0, 5}, {2, 0, 9}, {4, 0, 12}};
  // Replaces the whole line, count included: three points become four without a call to
  // SetPositionCount.
  line->SetPositions(pts);
  ASSERT_EQ(line->positionCount(), 4);
  EXPECT_EQ(line->Positions()[3], (Vec3{4, 0, 12}));
  line->SetPositionCount(2);  // shrinking keeps the first points
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->Positions()[1], (Vec3{0, 0, 5}));
}

TEST(LineRenderer, IndexOutsideTheLineIsLoggedAndIgnored) {
  testing_support::LogCapture logs;
  World world;
  auto* line = world.CreateObject("Route")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  // With two points the valid indices are 0 and 1, so 2 is the first one past the end; -1 covers
  // the other side.
  line->SetPosition(2, Vec3{9, 9, 9});
  line->SetPosition(-1, Vec3{9, 9, 9});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), Vector3::zero);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "LineRenderer.SetPosition: index 2 is outside 0..1 on Route"));
}

TEST(LineRenderer, LocalSpacePointsFollowTheObject) {
  World world;
  auto* line = world.CreateObject("Route")->AddComponent<LineRenderer>();
  line->transform()->SetPosition(Vec3{10, 0, 0});
  line->transform()->SetEulerAngles(Vec3{0, 90, 0});  // +z turns to +x
  line->SetPositions(std::vector<Vec3>{{0, 0, 1}});
  std::vector<Vec3> out;
  line->useWorldSpace = true;
  line->GetWorldPositions(out);
  EXPECT_EQ(out[0], (Vec3{0, 0, 1}));
  line->useWorldSpace = false;
  // The turn takes (0, 0, 1) to (1, 0, 0) and the object's position adds 10, giving x = 11. The
  // same buffer is passed again and its first entry is the new result, so the call overwrites what
  // was there.
  line->GetWorldPositions(out);
  EXPECT_NEAR(out[0].x, 11.f, 1e-5f);
  EXPECT_NEAR(out[0].z, 0.f, 1e-5f);
}

TEST(LineRenderer, WidthAndColourGoFromStartToEnd) {
  // No World is needed, since only the line's own fields go into these results.
  LineRenderer line;
  line.startWidth = 1;
  line.endWidth = 0;
  line.startColor = Vec4{1, 0, 0, 1};
  line.endColor = Vec4{0, 0, 1, 0};
  EXPECT_FLOAT_EQ(line.WidthAt(0.25f), 0.75f);
  EXPECT_EQ(line.ColorAt(0.5f), (Vec4{0.5f, 0, 0.5f, 0.5f}));
  // A position past the end is held at the end colour and not extrapolated.
  EXPECT_EQ(line.ColorAt(2.f), line.endColor);
}

}  // namespace
