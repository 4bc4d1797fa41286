// Where the road dresser puts the zone's props: both sides, off the road even on a bend, clear of
// the spots it is told to keep clear, the same for the same stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/race/RoadsideProps.h"

namespace race_test {
namespace {

using Plan = std::vector<mc::RoadsideProps::Placement>;

std::vector<eng::Vec3> Straight(float length) {
  std::vector<eng::Vec3> r;
  for (float z = 0.f; z <= length; z += 1.f) r.push_back({0.f, 0.1f, z});
  return r;
}

float Nearest(const eng::Vec3& p, const std::vector<eng::Vec3>& pts) {
  float best = 1e9f;
  for (const eng::Vec3& q : pts) best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
  return best;
}

TEST(RoadsideProps, BothSidesGetTheZonesPropsClearOfTheKeptSpots) {
  mc::RoadsideProps dresser;
  const auto route = Straight(200.f);
  const std::vector<eng::Vec3> clear = {{4.f, 0.f, 100.f}};
  const Plan plan = dresser.Plan(route, clear, mc::MapType::Zone3, 11u);
  ASSERT_GT(plan.size(), 20u);
  int left = 0, right = 0;
  for (const auto& p : plan) {
    EXPECT_TRUE(p.model.ends_with("_Harbor")) << p.model;
    EXPECT_GE(Nearest(p.position, route), dresser.roadside * 0.8f - 1e-3f) << p.model;
    EXPECT_GE(Nearest(p.position, clear), dresser.keepClear) << p.model;
    EXPECT_NEAR(p.position.y, 0.f, 1e-4f);  // on the ground, below the ridden points
    (p.position.x < 0.f ? left : right)++;
  }
  EXPECT_GT(left, 5);
  EXPECT_GT(right, 5);
  // Fences run along the road; a lamp's arm reaches over it.
  for (const auto& p : plan) {
    if (p.model.starts_with("Fence_")) {
      EXPECT_NEAR(std::fmod(p.yaw + 360.f, 180.f), 0.f, 1e-3f);
    } else if (p.model.starts_with("Lamp_")) {
      EXPECT_NEAR(std::abs(p.yaw), 90.f, 1e-3f);
      EXPECT_EQ(p.yaw > 0.f, p.position.x < 0.f) << "the arm over the road";
    }
  }
}

TEST(RoadsideProps, TheSameSeedGivesTheSameStageAndABendKeepsItsInsideClear) {
  mc::RoadsideProps dresser;
  const auto route = Straight(120.f);
  const Plan a = dresser.Plan(route, {}, mc::MapType::Zone1, 5u);
  const Plan b = dresser.Plan(route, {}, mc::MapType::Zone1, 5u);
  const Plan c = dresser.Plan(route, {}, mc::MapType::Zone1, 6u);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].model, b[i].model);
    EXPECT_EQ(a[i].position, b[i].position);
  }
  bool differs = a.size() != c.size();
  for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].model != c[i].model;
  EXPECT_TRUE(differs);

  // A hairpin: up along x = 0, round, back down along x = 8. Nothing lands on the other leg.
  std::vector<eng::Vec3> hairpin = Straight(60.f);
  for (int k = 1; k < 12; ++k) {
    const float t = 3.14159265f * k / 12.f;
    hairpin.push_back({4.f - 4.f * std::cos(t), 0.1f, 60.f + 4.f * std::sin(t)});
  }
  for (float z = 60.f; z >= 0.f; z -= 1.f) hairpin.push_back({8.f, 0.1f, z});
  for (const auto& p : dresser.Plan(hairpin, {}, mc::MapType::Zone5, 3u)) {
    EXPECT_TRUE(p.model.ends_with("_Snow"));
    EXPECT_GE(Nearest(p.position, hairpin), dresser.roadside * 0.8f - 1e-3f) << p.position.x << "," << p.position.z;
  }
}

TEST(RoadsideProps, AStagesZoneFollowsItsNameWithoutACatalogue) {
  struct Case {
    const char* stage;
    mc::MapType zone;
  } cases[] = {{"12_Harbor", mc::MapType::Zone3}, {"Bonus_Snow", mc::MapType::Zone5},
               {"16_Canyon", mc::MapType::Zone4}, {"Stage_First", mc::MapType::Zone1},
               {"Farm", mc::MapType::Zone1},      {"7_Farm", mc::MapType::Zone2}};
  for (const Case& c : cases) EXPECT_EQ(mc::RoadsideProps::ZoneOf(c.stage), c.zone) << c.stage;
}

}  // namespace
}  // namespace race_test
