// The stage's route and lanes, the polyline offset, and the generated stages.
#include <cmath>
#include <vector>

#include "game/config/StageConfigContainer.h"
#include "game/race/ParallelPointClass.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using eng::Vec3;
using mc::StageManager;
using mc::StageType;
using Sections = std::vector<std::vector<Vec3>>;

// Lets the tests state a route as literal points and read back what the stage collects from them.
// The derived parameterised fixture and the lane tests below build on it.
class StageLayout : public race_test::RaceFixture {
 protected:
  // A stage built the way a template is: detached, fields set, then placed (creation runs then).
  StageManager* MakeStage(StageType type, const Sections& sections, const char* name = "TestStage") {
    // Detached, because placing the root is what sets the stage's creation off, and by then the
    // type, the line, the sections and the spawns must all be in. A field set after MakeStage
    // returns comes too late for creation.
    eng::SceneObject* root = world.CreateDetached(name);
    auto* line = world.CreateObject("Line", root->transform())->AddComponent<eng::LineRenderer>();
    auto* stage = root->AddComponent<StageManager>();
    stage->curType = type;
    stage->mapNavPoint = line;
    for (size_t s = 0; s < sections.size(); ++s) {
      eng::SceneObject* sec = world.CreateObject("Section_" + std::to_string(s), root->transform());
      sec->transform()->SetLocalPosition(Vec3(0.f, 0.f, 0.f));
      eng::SceneObject* lane = world.CreateObject("laneData", sec->transform());
      // Collection raises each authored point by 0.1, so the same amount comes off here and a test
      // can write the collected value: {0, 0.1, 2} is authored at {0, 0, 2}. The section and lane
      // sit at the root's origin, which keeps local and stage coordinates equal.
      for (const Vec3& p : sections[s])
        world.CreateObject("P", lane->transform())->transform()->SetLocalPosition(p - Vec3(0.f, 0.1f, 0.f));
      stage->pointsObjParent.emplace_back(sec->transform());
    }
    // One spawn per contest lane, with the lane number as its x. That lets a test tell from the
    // position alone which spawn a lane was given.
    for (int i = 0; i < 4; ++i) {
      eng::SceneObject* spawn = world.CreateObject("Spawn_" + std::to_string(i), root->transform());
      spawn->transform()->SetLocalPosition(Vec3(static_cast<float>(i), 0.f, -5.f));
      stage->contestPoints.emplace_back(spawn->transform());
    }
    world.Place(root, nullptr);
    return stage;
  }
};

// ---- route collection ----------------------------------------------------------------------------

struct RouteCase {
  const char* what;
  Sections sections;  // route points as collected (0.1 above the authored point)
  // The ridden route, which may be empty.
  std::vector<Vec3> nav;
  // Counted apart from nav, since the drawn line keeps the lead-in points that the ridden route
  // leaves out.
  size_t lineCount;
};

class RouteCollection : public StageLayout, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteCollection, NavPointsAndLine) {
  // The points are compared exactly, not within a tolerance, and in order.
  const RouteCase& c = GetParam();
  StageManager* stage = MakeStage(StageType::Normal, c.sections);
  EXPECT_EQ(c.nav, stage->GetNavPoints());
  EXPECT_EQ(c.lineCount, stage->mapNavPoint->Positions().size());
  EXPECT_TRUE(stage->mapNavPoint->gameObject()->activeSelf());
}

// Has to equal the 0.1 that MakeStage subtracts; otherwise the authored points leave the ground
// and no expected height matches.
const float y = 0.1f;
// Only the run of negative z before the first point with z >= 0 is left out of the ridden route.
// In the first case -2 and -1 go, leaving 2 ridden points and 4 drawn; in the second, -3 comes
// after 2 and stays. Where two sections meet, 3 + 2 authored points give 4, because the shared (0,
// 2) counts once. A route wholly behind the start still draws its 2 points but has nothing to
// ride.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteCollection,
    ::testing::Values(
        RouteCase{"LeadingNegativeZDrawnNotRidden",
                  {{{0, y, -2}, {0, y, -1}, {0, y, 0}, {0, y, 1}}},
                  {{0, y, 0}, {0, y, 1}},
                  4},
        RouteCase{"LaterNegativeZKept",
                  {{{0, y, -1}, {0, y, 2}, {1, y, -3}, {2, y, 4}}},
                  {{0, y, 2}, {1, y, -3}, {2, y, 4}},
                  4},
        RouteCase{"SharedSectionEndCollectedOnce",
                  {{{0, y, 0}, {0, y, 1}, {0, y, 2}}, {{0, y, 2}, {1, y, 3}}},
                  {{0, y, 0}, {0, y, 1}, {0, y, 2}, {1, y, 3}},
                  4},
        RouteCase{"AllBehindTheStart", {{{0, y, -2}, {0, y, -1}}}, {}, 2}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- contest lanes -------------------------------------------------------------------------------

TEST_F(StageLayout, ContestLanesSitBesideTheNextNavPoint) {
  // The route bends, which shows that the lanes are shifted along the world axes and not square to
  // the road.
  const Sections route{{{0, y, 0}, {0, y, 3}, {4, y, 6}}};
  StageManager* stage = MakeStage(StageType::Contest, route);
  EXPECT_FALSE(stage->mapNavPoint->gameObject()->activeSelf());
  const auto& nav = stage->GetNavPoints();
  ASSERT_EQ(3u, nav.size());
  ASSERT_EQ(4u, stage->GetPointsDic().size());
  ASSERT_EQ(4u, stage->CharaDatas().size());
  // Sideways shift of each lane in x. No lane gets 0, so the centre line stays free.
  const float o[4] = {-2, -1, 1, 2};
  // The two inner lanes are shifted in z as well, by the same amount as in x.
  const bool staggered[4] = {false, true, true, false};
  for (int lane = 0; lane < 4; ++lane) {
    const auto& pts = *stage->GetPointsDic().at(lane);
    ASSERT_EQ(3u, pts.size()) << "lane " << lane;
    for (size_t i = 0; i < pts.size(); ++i) {
      // Lane point i sits beside nav point i + 1, and the index stops at the last one, so a lane's
      // final two points coincide. Lane 1 (shift -1, staggered) starts at (0, 3) + (-1, -1) = (-1,
      // 2), then has (3, 5) twice, from the nav point (4, 6).
      const Vec3 beside = nav[std::min(i + 1, nav.size() - 1)];
      const Vec3 expect = beside + Vec3(o[lane], 0.f, staggered[lane] ? o[lane] : 0.f);
      EXPECT_EQ(expect, pts[i]) << "lane " << lane << " point " << i;
    }
  }
}

TEST_F(StageLayout, LaneRegistration) {
  StageManager* stage = MakeStage(StageType::Contest, {{{0, y, 0}, {0, y, 1}, {0, y, 2}}});
  // Asking for a lane also claims it, so the order of the calls in this test matters.
  auto player = stage->GetPointsById(1);
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->register_);
  EXPECT_EQ(1, player->id);
  // The record holds the stage's own list, not a copy.
  EXPECT_EQ(stage->GetPointsDic().at(1).get(), player->points.get());
  EXPECT_EQ(Vec3(1.f, 0.f, -5.f), player->spawnPoint);

  // A lane that is already claimed and an id that has no lane end the same way: a null result and
  // the same message with the id filled in.
  EXPECT_EQ(nullptr, stage->GetPointsById(1));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "StageManger:没有找到名为1 的路线列表! 或者路线已经被占用！"));
  EXPECT_EQ(nullptr, stage->GetPointsById(7));
  EXPECT_TRUE(logs.Contains("StageManger:没有找到名为7 的路线列表! 或者路线已经被占用！"));

  // Takes every lane still free, in ascending id. Lane 1 is gone, so 0, 2 and 3 remain, and after
  // this call nothing is left for either the second call or the random pick.
  auto ai = stage->GetPointsForAi();
  ASSERT_EQ(3u, ai.size());
  EXPECT_EQ(0, ai[0]->id);
  EXPECT_EQ(2, ai[1]->id);
  EXPECT_EQ(3, ai[2]->id);
  EXPECT_TRUE(stage->GetPointsForAi().empty());
  EXPECT_EQ(nullptr, stage->GetRandomPoints());
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "StageManager:路线已经全部被占用"));
}

TEST_F(StageLayout, RandomPointsTakeTheLowestFreeLane) {
  StageManager* stage = MakeStage(StageType::Contest, {{{0, y, 0}, {0, y, 1}}});
  // The returned record is dropped on purpose: the claim is kept in the stage's own data and does
  // not depend on the caller holding on to it.
  stage->GetPointsById(0);
  // Hands back the point list itself rather than the lane's record, so the claim has to be checked
  // through CharaDatas.
  auto route = stage->GetRandomPoints();
  ASSERT_TRUE(route);
  EXPECT_EQ(stage->GetPointsDic().at(1).get(), route.get());
  EXPECT_TRUE(stage->CharaDatas()[1]->register_);
}

TEST_F(StageLayout, NormalStagesHaveNoLanes) {
  StageManager* stage = MakeStage(StageType::Normal, {{{0, y, 0}, {0, y, 1}}});
  EXPECT_TRUE(stage->GetPointsDic().empty());
  EXPECT_EQ(nullptr, stage->GetPointsById(1));
}

TEST_F(StageLayout, ContestSubscribesToTheRaceRestart) {
  eng::Event<> restart;
  // Set before the stage is built, because the stage subscribes while it is being placed; the
  // event is raised below without a frame in between.
  mc::RaceHooks::Get().restartGameEvent = [&restart] { return &restart; };
  StageManager* stage = MakeStage(StageType::Contest, {{{0, y, 0}, {0, y, 1}}});
  EXPECT_FALSE(stage->gameStart);
  restart.Raise();
  EXPECT_TRUE(stage->gameStart);
  // Destroying the stage must also end its subscription, or the event would go on calling into a
  // stage that no longer exists.
  world.Destroy(stage->gameObject());
  Frames(1);
  EXPECT_FALSE(restart.HasSubscribers());
}

TEST_F(StageLayout, ContestOpeningCameraSweepsThenReportsReady) {
  eng::Event<> restart;
  int ready = 0;
  std::vector<bool> panel;
  auto& h = mc::RaceHooks::Get();
  h.restartGameEvent = [&restart] { return &restart; };
  h.contestIsReaded = [&ready] { ++ready; };
  h.setMainPanelOpen = [&panel](bool open) { panel.push_back(open); };
  eng::SceneObject* camObj = world.CreateObject("OpeningCam");
  auto* cam = camObj->AddComponent<eng::VirtualCamera>();
  camObj->transform()->SetLocalPosition(Vec3(-5.f, 3.f, -4.f));
  // Built by hand instead of through MakeStage, which places the stage before returning and so
  // leaves no chance to set the camera first.
  eng::SceneObject* root = world.CreateDetached("Contest_1");
  auto* stage = root->AddComponent<StageManager>();
  stage->curType = StageType::Contest;
  stage->testStartCam = cam;
  world.Place(root, nullptr);
  Frames(30);
  EXPECT_TRUE(panel.empty()) << "waits for the race to be set up";
  restart.Raise();
  Frames(2);
  ASSERT_EQ(std::vector<bool>{false}, panel);
  // Long enough for the sweep to finish. The camera ends at the mirror image of its start, x from
  // -5 to 5 with y and z unchanged, then switches off, and the main panel opens again.
  Frames(60 * 3 + 5);
  EXPECT_EQ(Vec3(5.f, 3.f, -4.f), camObj->transform()->localPosition());
  EXPECT_FALSE(cam->enabled());
  EXPECT_EQ((std::vector<bool>{false, true}), panel);
  // Ready must not come together with the panel: there is a further pause, which the next 62
  // frames cover, and then it is reported exactly once.
  EXPECT_EQ(0, ready);
  Frames(62);
  EXPECT_EQ(1, ready);
  // The hooks are global and these lambdas refer to locals of this test, so they must be gone
  // before it returns.
  mc::RaceHooks::Get() = {};
}

// ---- polyline offset -----------------------------------------------------------------------------

struct OffsetCase {
  const char* what;
  // Coordinates of the same points, paired by index.
  std::vector<double> x, y;
  double offset;
  // One expected point for each input point. A NaN in ex is enough to mark the pair; ey is not
  // read for that point.
  std::vector<double> ex, ey;  // NaN: not finite
};

class PolylineOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(PolylineOffset, Enlarged) {
  const OffsetCase& c = GetParam();
  // The result lists are static and getEnlarged adds to them, so points of an earlier case would
  // otherwise be counted here.
  mc::ParallelPointClass::newX.clear();
  mc::ParallelPointClass::newY.clear();
  mc::ParallelPointClass::getEnlarged(c.x, c.y, c.offset);
  ASSERT_EQ(c.ex.size(), mc::ParallelPointClass::newX.size());
  ASSERT_EQ(c.ey.size(), mc::ParallelPointClass::newY.size());
  for (size_t i = 0; i < c.ex.size(); ++i) {
    if (std::isnan(c.ex[i])) {
      // One coordinate that is not finite is enough; the other may hold any value.
      EXPECT_FALSE(std::isfinite(mc::ParallelPointClass::newX[i]) && std::isfinite(mc::ParallelPointClass::newY[i]));
      continue;
    }
    EXPECT_NEAR(c.ex[i], mc::ParallelPointClass::newX[i], 1e-6) << i;
    EXPECT_NEAR(c.ey[i], mc::ParallelPointClass::newY[i], 1e-6) << i;
  }
}

const double nan = std::nan("");
// A positive offset goes to the left of the direction of travel. In the right angle the first edge
// rises to y = 1 and the second moves to x = 9, so the corner lands where they cross, at (9, 1);
// with -1 it is (11, -1). Two edges in one line have no single crossing, so the middle point has
// no finite answer while the ends still do.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineOffset,
    ::testing::Values(OffsetCase{"RightAngle", {0, 10, 10}, {0, 0, 10}, 1, {0, 9, 9}, {1, 1, 10}},
                      OffsetCase{"TwoPoints", {0, 0}, {0, 5}, 2, {-2, -2}, {0, 5}},
                      OffsetCase{"CollinearMiddleIsNotFinite", {0, 5, 10}, {0, 0, 0}, 1, {0, nan, 10}, {1, nan, 1}},
                      OffsetCase{"RightOffsetIsNegative", {0, 10, 10}, {0, 0, 10}, -1, {0, 11, 11}, {-1, -1, 10}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PolylineOffsetLists, AppendWithoutClearing) {
  mc::ParallelPointClass::newX.assign({42.0});
  mc::ParallelPointClass::newY.assign({43.0});
  mc::ParallelPointClass::getEnlarged({0, 10, 10}, {0, 0, 10}, 1);
  // The one seeded entry plus three new points. Index 2 is therefore the corner, the second point
  // of the path.
  ASSERT_EQ(4u, mc::ParallelPointClass::newX.size());
  EXPECT_EQ(42.0, mc::ParallelPointClass::newX[0]);
  EXPECT_NEAR(9.0, mc::ParallelPointClass::newX[2], 1e-9);
  // The returned list holds this segment's points from index 0, although the static lists already
  // had entries from the call above.
  const auto seg = mc::ParallelPointClass::ParallelPoint({{0, 0}, {0, 4}}, 1.f);
  EXPECT_EQ(eng::Vec2(-1, 0), seg[0]);
  EXPECT_EQ(eng::Vec2(-1, 4), seg[1]);
}

// ---- the generated stages ------------------------------------------------------------------------

class GeneratedStage : public race_test::RaceFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(GeneratedStage, IsRideableAndLaidOut) {
  StageManager* stage = LoadStage(GetParam());
  ASSERT_NE(nullptr, stage) << GetParam();
  const auto& nav = stage->GetNavPoints();
  ASSERT_GE(nav.size(), 6u);
  EXPECT_GE(nav.front().z, 0.f);
  EXPECT_GT(stage->mapNavPoint->Positions().size(), nav.size()) << "the lead-in is drawn";
  float length = 0.f;
  // Length along the route, not the straight distance from start to finish.
  for (size_t i = 1; i < nav.size(); ++i) length += eng::Vector3::Distance(nav[i - 1], nav[i]);
  // 40 to 70 s at the rider's full speed.
  std::string err;
  // The speed is read from the rider's template, so the time limits follow its tuning. At a speed
  // of 10, for instance, a route would have to be 400 to 700 units long.
  const eng::SceneObject* riderTemplate = assets->TemplateNow("PlayerRider", err);
  ASSERT_NE(nullptr, riderTemplate) << err;
  auto* rider = riderTemplate->GetComponent<mc::PlayerController>();
  const float seconds = length / rider->m_moveSpeed;
  EXPECT_GE(seconds, 40.f);
  EXPECT_LE(seconds, 70.f);
  ASSERT_TRUE(stage->finish);
  ASSERT_TRUE(stage->finish->finishStepParent);
  // A staircase of at least ten steps (more on later stages, which carry more money).
  EXPECT_GE(stage->finish->finishStepParent->childCount(), 10);
  EXPECT_EQ(5u, stage->ItemToMoneyPoints.size());
  EXPECT_EQ(9u, stage->GetBoxPoints.size());
  // Pickup and delivery points anchor to a nav point within 5 units, with the row inside the route.
  auto nearest = [&nav](const Vec3& p) {
    // A linear search that needs a non-empty route, which the size check above ensures. On a tie
    // the earlier point wins.
    size_t best = 0;
    for (size_t i = 1; i < nav.size(); ++i)
      if (eng::Vector3::Distance(nav[i], p) < eng::Vector3::Distance(nav[best], p)) best = i;
    return best;
  };
  for (auto& g : stage->GetBoxPoints) {
    const size_t i = nearest(g->transform()->position());
    EXPECT_LT(eng::Vector3::Distance(nav[i], g->transform()->position()), 5.f);
    // At least five nav points must follow the anchor: on a route of 40 the last index allowed is
    // 34.
    EXPECT_LT(i + 5, nav.size());
  }
  for (auto& d : stage->ItemToMoneyPoints)
    EXPECT_LT(eng::Vector3::Distance(nav[nearest(d->transform()->position())], d->transform()->position()), 5.f);
  // Boosters have to lie practically on the route, hence a limit of 1 instead of 5.
  for (eng::Transform* t : stage->transform()->Find("Boosters")->children()) {
    EXPECT_EQ("Booster", t->gameObject()->tag);
    EXPECT_LT(eng::Vector3::Distance(nav[nearest(t->position())], t->position()), 1.f);
  }
  EXPECT_GE(stage->transform()->Find("Boosters")->childCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Zone1, GeneratedStage,
                         ::testing::Values("Stage_First", "1_City", "2_City", "3_City", "4_City", "Bonus_City"));

TEST_F(StageLayout, FirstFrameHandsTheConfiguredCountsToANormalStage) {
  StageManager* stage = LoadStage("1_City");
  ASSERT_NE(nullptr, stage);
  ASSERT_NE(nullptr, stage->stageConfig);
  EXPECT_EQ("1_City", stage->stageConfig->StageName);
  // The counts are handed over in the stage's first frame, not on loading, so they can only be
  // compared after it.
  Frames(1);
  const auto& cfg = *stage->stageConfig;
  for (size_t i = 0; i < stage->ItemToMoneyPoints.size(); ++i) {
    EXPECT_EQ(cfg.TargetPoints[i], stage->ItemToMoneyPoints[i]->receivable) << i;
    // Only the fifth and final delivery point may be marked as the last.
    EXPECT_EQ(i == 4, stage->ItemToMoneyPoints[i]->isLast) << i;
  }
  for (size_t i = 0; i < stage->GetBoxPoints.size(); ++i) EXPECT_EQ(cfg.GetPoints[i], stage->GetBoxPoints[i]->BoxNum);
}

TEST_F(StageLayout, BonusStagesKeepTheirTemplateCounts) {
  StageManager* stage = LoadStage("Bonus_City");
  ASSERT_NE(nullptr, stage);
  // Runs past the first frame, in which a normal stage would have had its counts replaced, to show
  // that the template's 5 and 4 survive it.
  Frames(2);
  EXPECT_EQ(StageType::Bonus, stage->CurType());
  EXPECT_EQ(5, stage->GetBoxPoints[0]->BoxNum);
  EXPECT_EQ(4, stage->ItemToMoneyPoints[0]->receivable);
}

}  // namespace

// Whatever stage the choice can land on must exist; a missing one only shows when a player gets there.
// Contest stages arrive with the computer riders that race on them.
TEST_F(StageLayout, EveryNormalAndBonusStageOfTheCatalogueHasATemplateThatLoads) {
  std::string text, err;
  ASSERT_TRUE(assets->ReadTextNow("StageLevelConfig", text, err)) << err;
  // With exceptions turned off, malformed text gives a value that is not an array, so it fails the
  // check below instead of throwing.
  const eng::Json rows = eng::Json::parse(text, nullptr, false);
  ASSERT_TRUE(rows.is_array());
  int checked = 0;
  for (const eng::Json& row : rows) {
    if (row.value("stageType", "") == "Contest") continue;
    const std::string name = row.value("stageName", "");
    // A missing template ends the test at once, whereas one that fails to load is noted and the
    // remaining rows are still tried.
    ASSERT_TRUE(assets->Has(name)) << name << " is in the catalogue without a template";
    EXPECT_NE(nullptr, assets->TemplateNow(name, err)) << name << ": " << err;
    ++checked;
  }
  // Keeps the test from passing on an empty or badly shortened catalogue, where the loop would
  // have checked little or nothing.
  EXPECT_GE(checked, 30);
}
