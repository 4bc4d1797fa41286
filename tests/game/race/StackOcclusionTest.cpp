// However tall the cargo grows, the riding camera sees the road: on the heaviest stages of the
// later zones, with the largest load any stage hands out on the bike, the rider is placed on the
// road short of the stage's first hazard, the riding camera frames the stack, and the road ahead
// (the next 30 m) and the hazard are projected into the picture beside the stack's screen-space
// bounds. The stack may cover at most a tenth of either.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>

#include <glm/geometric.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "game/config/ConfigManager.h"
#include "game/config/StageConfigContainer.h"
#include "game/race/GetBoxPoint.h"
#include "game/race/Item.h"
#include "game/race/MotoScript.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kWidth = 540.f, kHeight = 960.f;  // the portrait screen
constexpr float kRoadAhead = 30.f;
constexpr float kRoadHalfWidth = 0.8f;  // the drawn road is 1.6 wide
constexpr float kMostCovered = 0.1f;

// A pinhole camera in screen pixels (origin top-left), built from the riding camera's pose.
struct Picture {
  Vec3 eye, forward, right, up;
  float focal;  // pixels per unit of tangent

  Picture(Vec3 eye_, Vec3 target, float fovDegrees) : eye(eye_) {
    forward = glm::normalize(target - eye);
    right = glm::normalize(glm::cross(forward, Vec3(0, 1, 0)));
    up = glm::cross(right, forward);
    focal = kHeight * 0.5f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.f);
  }
  bool Project(Vec3 p, Vec2& out) const {
    const Vec3 d = p - eye;
    const float z = glm::dot(d, forward);
    if (z <= 0.1f) return false;
    out = Vec2(kWidth * 0.5f + focal * glm::dot(d, right) / z, kHeight * 0.5f - focal * glm::dot(d, up) / z);
    return true;
  }
};

struct Rect {
  Vec2 lo{1e9f}, hi{-1e9f};
  void Add(Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool Contains(Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
  bool Empty() const { return lo.x > hi.x; }
};

bool InQuad(const std::array<Vec2, 4>& q, Vec2 p) {
  // Convex, corners in order: p is on one side of every edge.
  float sign = 0.f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[i], b = q[(i + 1) % 4];
    const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::abs(c) < 1e-6f) continue;
    if (sign == 0.f) sign = c;
    else if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

bool OnScreen(Vec2 p) { return p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight; }

// The fraction of the pixels inside any of `quads` (and on screen) that the rectangle covers.
float CoveredShare(const std::vector<std::array<Vec2, 4>>& quads, const Rect& cover) {
  int inside = 0, covered = 0;
  for (float y = 0.5f; y < kHeight; y += 2.f)
    for (float x = 0.5f; x < kWidth; x += 2.f) {
      const Vec2 p(x, y);
      if (std::none_of(quads.begin(), quads.end(), [p](const auto& q) { return InQuad(q, p); })) continue;
      ++inside;
      covered += cover.Contains(p) ? 1 : 0;
    }
  return inside ? static_cast<float>(covered) / static_cast<float>(inside) : 0.f;
}

// The screen rectangle of a world box given by its eight corners.
Rect Bounds(const Picture& pic, const std::array<Vec3, 8>& corners) {
  Rect r;
  for (const Vec3& c : corners) {
    Vec2 s;
    if (pic.Project(c, s)) r.Add(s);
  }
  return r;
}

std::array<Vec3, 8> Corners(const eng::Transform& t, Vec3 center, Vec3 size) {
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    out[static_cast<size_t>(i)] = t.TransformPoint(center + sign * size);
  }
  return out;
}

struct Case {
  const char* stage;
};

class StackOcclusion : public race_test::RaceFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // The most boxes any stage lays on its road: the stage table's normal stages, or the stage's own
  // pickup points (bonus stages keep theirs).
  int LargestBoxLoad(mc::StageManager& stage) {
    int most = 0;
    if (auto* table = mc::ConfigManager::Instance()->GetContainer<mc::StageConfigContainer>())
      for (const auto& row : table->dataList)
        if (!row->StageName.starts_with("Bonus_"))
          most = std::max(most, std::accumulate(row->GetPoints.begin(), row->GetPoints.end(), 0));
    int own = 0;
    for (const auto& p : stage.GetBoxPoints)
      if (p) own += p->BoxNum;
    return std::max(most, own);
  }
};

TEST_P(StackOcclusion, TheLargestLoadCoversLittleOfTheRoadAndTheHazard) {
  mc::StageManager* stage = LoadStage(GetParam().stage);
  ASSERT_NE(nullptr, stage);
  mc::PlayerController* rider = LoadRider(stage);
  ASSERT_NE(nullptr, rider);
  mc::MotoScript* moto = rider->m_moto.get();
  eng::VirtualCamera* cam = rider->m_Camera.get();
  ASSERT_TRUE(moto && cam);
  const std::vector<Vec3>& route = stage->GetNavPoints();
  const eng::Transform* hazards = stage->transform()->Find("Hazards");
  ASSERT_TRUE(hazards && hazards->childCount() > 0) << "a stage of a later zone has hazards";

  // Every box turned into money at the deliveries and the finish, and the road's money on top:
  // the money the load could ever be.
  const int boxes = LargestBoxLoad(*stage);
  moto->Reset();
  moto->AddItem(mc::ItemType::Money, boxes);
  moto->AddItem(mc::ItemType::Box, boxes);
  ASSERT_EQ(static_cast<size_t>(2 * boxes), moto->items.size());

  // The first hazard, and the rider 12 m before it on the road.
  const eng::Transform* hazard = hazards->GetChild(0);
  size_t at = 0;
  for (size_t i = 0; i < route.size(); ++i)
    if (glm::length(route[i] - hazard->position()) < glm::length(route[at] - hazard->position())) at = i;
  ASSERT_GT(at, 14u);
  const size_t from = at - 12;
  rider->transform()->SetPosition(Vec3(route[from].x, 0.f, route[from].z));
  rider->transform()->LookAt(Vec3(route[from + 2].x, 0.f, route[from + 2].z));
  Frames(3);  // the camera rule frames the stack

  // Where the riding camera goes, undamped: its offsets in the rider's (level) frame.
  const Vec3 eye = rider->transform()->TransformPoint(cam->followOffset);
  const Picture pic(eye, rider->transform()->TransformPoint(cam->lookAtOffset), cam->fieldOfView);

  // The stack's screen bounds: every piece drawn on the bike.
  Rect stack;
  int drawn = 0;
  for (const auto& item : moto->items) {
    if (!item || !item->gameObject()->activeInHierarchy()) continue;
    const auto* box = item->GetComponent<eng::BoxCollider>();
    ASSERT_NE(nullptr, box);
    const Rect r = Bounds(pic, Corners(*item->transform(), box->center, box->size));
    stack.Add(r.lo);
    stack.Add(r.hi);
    ++drawn;
  }
  ASSERT_GT(drawn, 0);

  // The road ahead: 30 m of the route from the bike's nose, as quads between route points.
  std::vector<std::array<Vec2, 4>> road;
  float along = 0.f;
  for (size_t i = from + 1; i + 1 < route.size() && along < kRoadAhead; ++i) {
    const Vec3 a(route[i].x, 0.f, route[i].z), b(route[i + 1].x, 0.f, route[i + 1].z);
    along += glm::length(b - a);
    const Vec3 side = glm::normalize(glm::cross(b - a, Vec3(0, 1, 0))) * kRoadHalfWidth;
    std::array<Vec2, 4> q;
    if (pic.Project(a - side, q[0]) && pic.Project(b - side, q[1]) && pic.Project(b + side, q[2]) &&
        pic.Project(a + side, q[3]))
      road.push_back(q);
  }
  ASSERT_FALSE(road.empty());
  const float roadCovered = CoveredShare(road, stack);

  // The hazard where it acts: a 4 m stretch of road, 2 m high, around its origin.
  const Rect danger = Bounds(pic, Corners(*hazard, Vec3(0, 1, 0), Vec3(4, 2, 4)));
  ASSERT_FALSE(danger.Empty());
  ASSERT_TRUE(OnScreen((danger.lo + danger.hi) * 0.5f)) << "the hazard is out of the picture";
  const std::array<Vec2, 4> dangerQuad{danger.lo, Vec2(danger.hi.x, danger.lo.y), danger.hi,
                                       Vec2(danger.lo.x, danger.hi.y)};
  const float hazardCovered = CoveredShare({dangerQuad}, stack);

  SCOPED_TRACE(std::string(GetParam().stage) + ": " + std::to_string(moto->items.size()) + " pieces, " +
               std::to_string(drawn) + " drawn");
  // Still a riding shot: the camera has not had to back off into the sky to see past the stack.
  EXPECT_LE(glm::length(cam->followOffset), 1.5f * glm::length(Vec3(0.f, 12.f, -9.f)));
  EXPECT_LE(roadCovered, kMostCovered) << "the stack covers " << roadCovered * 100 << " % of the road ahead";
  EXPECT_LE(hazardCovered, kMostCovered) << "the stack covers " << hazardCovered * 100 << " % of the hazard";
  std::printf("%s: road ahead %.1f %% covered, hazard %.1f %% covered, camera (%.1f, %.1f) off the rider\n",
              GetParam().stage, roadCovered * 100, hazardCovered * 100, cam->followOffset.y, cam->followOffset.z);
}

// The zones with the busiest roads, their heaviest stages, and the bonus stage with its big pile.
INSTANTIATE_TEST_SUITE_P(Stages, StackOcclusion,
                         ::testing::Values(Case{"14_Harbor"}, Case{"19_Canyon"}, Case{"24_Snow"}, Case{"Bonus_Snow"}),
                         [](const auto& info) { return std::string(info.param.stage); });

}  // namespace
