// What a stage lays along its route and takes back: road boxes, spawned pickups, money balls, delivery points
// and the stepped finish with the reward it writes.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/StageConfigBean.h"
#include "game/race/BoxItemToMoneyPoint.h"
#include "game/race/FinishModule.h"
#include "game/race/FinishStepMoneyCanvas.h"
#include "game/race/GetBoxPoint.h"
#include "game/race/ItemSpawn.h"
#include "game/race/MoneyBall.h"
#include "game/race/NeedsPatchTip.h"
#include "game/race/PickupSupport.h"
#include "game/race/ResultManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/TopBars.h"
#include "tests/game/race/FlowFixture.h"

namespace {

using eng::Vec3;
using mc::ItemType;
using mc::StageManager;
using mc::StageType;
using mc::StepState;

// Records what gameplay reports to the screens and which sounds it plays.
struct Reports {
  // Pairs of step state and its number, in the order they were raised. For DeliverBox the number
  // is the grade of the delivery, for Finish it is 1 on a win and 0 on a loss.
  std::vector<std::pair<StepState, int>> steps;
  std::vector<std::string> sounds;
  int Count(const std::string& s) const {
    int n = 0;
    for (auto& x : sounds) n += x == s ? 1 : 0;
    return n;
  }
};

// Subscribes to the step event and puts a recorder in front of the sound hook. Both lambdas hold r
// by reference, so r has to live as long as they can still be called.
void Listen(Reports& r, mc::GameManager* gm) {
  gm->GetManager<mc::HomePanelManager>()->StepStateChangeEvent.Subscribe(
      &r, [&r](StepState s, int n) { r.steps.emplace_back(s, n); });
  auto& h = mc::RaceHooks::Get();
  // Copied before the hook is overwritten: under FlowFixture it already holds that fixture's own
  // recorder, which must go on receiving the names. It may also be empty, hence the test before
  // the call.
  auto previous = h.playSound;
  h.playSound = [&r, previous](std::string_view name) {
    r.sounds.emplace_back(name);
    if (previous) previous(name);
  };
}

// An error line that starts with the text.
bool HasError(const testing_support::LogCapture& logs, const std::string& start) {
  // rfind with position 0 can match at the very start of the line and nowhere else, so a text
  // further along in a message does not count.
  for (const auto& l : logs.Lines())
    if (l.level == eng::LogLevel::Error && l.text.rfind(start, 0) == 0) return true;
  return false;
}

// Looks at direct children and goes no deeper, so a tagged object nested inside another one is not
// counted.
int Tagged(const eng::Transform* parent, const char* tag) {
  int n = 0;
  for (eng::Transform* c : parent->children()) n += c->gameObject()->CompareTag(tag) ? 1 : 0;
  return n;
}

// ---- anchoring to the route ---------------------------------------------------------------------

class RouteAnchoring : public race_test::RaceFixture {
 protected:
  // A straight route of 20 nav points along z, one unit apart, as the current stage.
  StageManager* MakeRoute(StageType type) {
    // Assembled detached and placed at the end, so the stage enters the world with its type and
    // its route section already set.
    eng::SceneObject* root = world.CreateDetached("AnchorStage");
    auto* stage = root->AddComponent<StageManager>();
    stage->curType = type;
    eng::SceneObject* sec = world.CreateObject("Section", root->transform());
    eng::SceneObject* lane = world.CreateObject("laneData", sec->transform());
    // Point i lies at z = i, so the indices in the case tables read directly as distances along
    // the route: a pickup at z 5.2 is nearest to point 5.
    for (int i = 0; i < 20; ++i)
      world.CreateObject("P", lane->transform())
          ->transform()
          ->SetLocalPosition(Vec3(0.f, 0.f, static_cast<float>(i)));
    stage->pointsObjParent.emplace_back(sec->transform());
    world.Place(root, nullptr);
    // The same two fields LoadStage fills. Nav reads the route back through them, so MakeRoute has
    // to run before it.
    gm->curStageObj = root;
    gm->curStageData = stage;
    return stage;
  }
  // The index is not checked; with the route from MakeRoute it must lie within 0 to 19.
  Vec3 Nav(int i) const { return gm->curStageData->GetNavPoints()[static_cast<size_t>(i)]; }
};

// One pickup point beside the straight route: where it stands, how many boxes it is asked for, and
// the row expected from that. laid can be smaller than boxNum when the route ends first.
struct BoxRowCase {
  const char* what;
  Vec3 at;
  int boxNum;
  int firstIndex;  // nav point of the first box; -1: none laid
  int laid;
  bool error;
};

// GoogleTest finds this overload by its name and prints the case's label in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const BoxRowCase& c, std::ostream* os) { *os << c.what; }

class GetBoxPointRows : public RouteAnchoring, public ::testing::WithParamInterface<BoxRowCase> {};

// The row begins one point after the nearest one. At z 5.2 the nearest is point 5, so three boxes
// go on points 6, 7 and 8.
TEST_P(GetBoxPointRows, OneBoxOnEachNavPointAfterTheNearest) {
  const BoxRowCase& c = GetParam();
  MakeRoute(StageType::Normal);
  eng::SceneObject* o = world.CreateObject("Pickup");
  o->transform()->SetPosition(c.at);
  // The count has to be set before the frame below, since the row is expected to be complete right
  // after it.
  o->AddComponent<mc::GetBoxPoint>()->BoxNum = c.boxNum;
  Frames(1);
  // Fatal on a mismatch, because the loop below fetches children by index up to the expected
  // count.
  ASSERT_EQ(c.laid, o->transform()->childCount());
  for (int i = 0; i < c.laid; ++i) {
    eng::Transform* box = o->transform()->GetChild(i);
    EXPECT_TRUE(box->gameObject()->CompareTag("BoxItem"));
    // Child order is taken as the order of laying: child 0 belongs on firstIndex, child 1 on the
    // point after it.
    EXPECT_LT(eng::Vector3::Distance(Nav(c.firstIndex + i), box->position()), 1e-4f) << i;
  }
  // Checked in both directions: a row that fits must not log an error, and neither must a request
  // for zero boxes.
  EXPECT_EQ(c.error, HasError(logs, "GetBoxPoint Pickup")) << c.what;
}

// A pickup 3 units to the side still finds the route, one 6 units away does not and lays nothing.
// From z 17 the row starts on point 18; the route ends at 19, so two of the five boxes are laid
// and an error is logged.
INSTANTIATE_TEST_SUITE_P(Cases, GetBoxPointRows,
                         ::testing::Values(BoxRowCase{"BesideTheRoute", {3.f, 0.f, 5.2f}, 3, 6, 3, false},
                                           BoxRowCase{
                                               "NearestOfSeveralInRange", {0.f, 0.f, 9.9f}, 2, 11, 2, false},
                                           BoxRowCase{"ZeroBoxes", {0.f, 0.f, 4.f}, 0, -1, 0, false},
                                           BoxRowCase{"TooFarFromTheRoute", {6.f, 0.f, 5.f}, 3, -1, 0, true},
                                           BoxRowCase{"RowRunsPastTheEnd", {0.f, 0.f, 17.f}, 5, 18, 2, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The stage type and the nav points the spawned items should stand on, in child order. The number
// of indices is also the number of items expected.
struct SpawnCase {
  StageType type;
  std::vector<int> indices;
};

void PrintTo(const SpawnCase& c, std::ostream* os) {
  *os << (c.type == StageType::Bonus ? "Bonus" : "Normal");
}

class ItemSpawnRows : public RouteAnchoring, public ::testing::WithParamInterface<SpawnCase> {};

// Unlike the box rows, the first item goes on the nearest point itself. From z 4.1 that is point
// 4, followed by 5 and 6 on a normal stage, or by 9 and 14 on a bonus stage, where the step is
// five.
TEST_P(ItemSpawnRows, FirstOnTheNearestPointBonusStagesFivePointsApart) {
  const SpawnCase& c = GetParam();
  MakeRoute(c.type);
  std::string err;
  const eng::SceneObject* proto = assets->TemplateNow("PickupMoneyStack", err);
  ASSERT_NE(nullptr, proto) << err;
  eng::SceneObject* o = world.CreateObject("Spawner");
  o->transform()->SetPosition(Vec3(1.f, 0.f, 4.1f));
  auto* spawn = o->AddComponent<mc::ItemSpawn>();
  // The cast is needed because items takes non-const pointers while the assets hand the template
  // out as const; the test itself does not change it.
  spawn->items = {const_cast<eng::SceneObject*>(proto)};
  spawn->count = 3;
  Frames(1);
  ASSERT_EQ(static_cast<int>(c.indices.size()), o->transform()->childCount());
  for (size_t i = 0; i < c.indices.size(); ++i) {
    eng::Transform* t = o->transform()->GetChild(static_cast<int>(i));
    // Items are expected 0.35 above their nav point and enlarged to three times in each axis,
    // unlike the boxes, which lie on the point itself.
    EXPECT_LT(eng::Vector3::Distance(Nav(c.indices[i]) + Vec3(0.f, 0.35f, 0.f), t->position()), 1e-4f) << i;
    EXPECT_EQ(Vec3(3.f), t->localScale());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemSpawnRows,
                         ::testing::Values(SpawnCase{StageType::Normal, {4, 5, 6}},
                                           SpawnCase{StageType::Bonus, {4, 9, 14}}),
                         [](const auto& info) {
                           return info.param.type == StageType::Bonus ? "Bonus" : "Normal";
                         });

// Normal stages hand their configured counts over on their first frame and the pickup points must lay that
// many, not the template's; every generated row must fit its route.
class GeneratedPickups : public RouteAnchoring, public ::testing::WithParamInterface<const char*> {};

TEST_P(GeneratedPickups, LayTheirBoxesAndMoneyRowsOnTheRoute) {
  StageManager* stage = LoadStage(GetParam());
  ASSERT_NE(nullptr, stage);
  // The configured counts are handed over in the first frame, so the rows are counted after a
  // second one.
  Frames(2);
  for (size_t i = 0; i < stage->GetBoxPoints.size(); ++i) {
    // Bonus stages keep the generator's five boxes per point.
    const int want = stage->CurType() == StageType::Normal ? stage->stageConfig->GetPoints[i] : 5;
    // Counted by tag, so children of the pickup point that are not boxes do not disturb the
    // number.
    EXPECT_EQ(want, Tagged(stage->GetBoxPoints[i]->transform(), "BoxItem")) << i;
  }
  eng::Transform* pickups = stage->transform()->Find("Pickups");
  ASSERT_NE(nullptr, pickups);
  int spawned = 0, balls = 0;
  // The components are looked for on the direct children of Pickups; a spawner's money stacks are
  // in turn its own direct children.
  for (eng::Transform* p : pickups->children()) {
    if (p->gameObject()->GetComponent<mc::ItemSpawn>()) spawned += Tagged(p, "MoneyStack");
    if (p->gameObject()->GetComponent<mc::MoneyBall>()) ++balls;
  }
  // Just more than nothing, as the numbers differ with the stage. Whether the rows fit is covered
  // by the absence of errors below.
  EXPECT_GT(spawned, 0);
  EXPECT_GT(balls, 0);
  EXPECT_FALSE(HasError(logs, "GetBoxPoint"));
  EXPECT_FALSE(HasError(logs, "ItemSpawn"));
  EXPECT_FALSE(HasError(logs, "MoneyBall"));
}

INSTANTIATE_TEST_SUITE_P(Zone1, GeneratedPickups,
                         ::testing::Values("Stage_First", "1_City", "2_City", "3_City", "4_City",
                                           "Bonus_City"));

// ---- delivery points ----------------------------------------------------------------------------

class Delivery : public race_test::RaceFixture {
 protected:
  Reports reports;
  mc::PlayerController* rider = nullptr;
  mc::BoxItemToMoneyPoint* point = nullptr;

  // The stage comes first because the rider is placed from its start point and nav points. Listen
  // comes last, so nothing raised during loading ends up in the reports and the tests can expect
  // exact counts.
  void SetUp() override {
    StageManager* stage = LoadStage("1_City");
    ASSERT_NE(nullptr, stage);
    rider = LoadRider(stage);
    ASSERT_NE(nullptr, rider);
    Frames(1);
    point = stage->ItemToMoneyPoints[0].get();
    ASSERT_NE(nullptr, point);
    Listen(reports, gm);
  }
  // Entries of the bike's list can be null, so they are tested before their type is read.
  int Count(ItemType type) const {
    int n = 0;
    for (auto& it : rider->m_moto->items) n += it && it->type == type ? 1 : 0;
    return n;
  }
  // The collider the tests hand to OnTriggerEnter themselves, which makes a delivery happen
  // without riding to the point.
  eng::Collider* Bike() const { return rider->m_moto->GetComponent<eng::Collider>(); }
  std::string Tip() const {
    return point->needsPatchTip->gameObject()->GetComponent<mc::NeedsPatchTip>()->numLabel->text;
  }
};

TEST_F(Delivery, CustomerWaitsAtItsPointAndTheTipShowsTheWantedCount) {
  ASSERT_TRUE(point->chara);
  // The customer hangs under charaPoint with no offset, so moving that point moves the customer
  // with it.
  EXPECT_EQ(point->charaPoint.get(), point->chara->transform()->parent());
  EXPECT_EQ(Vec3(0.f), point->chara->transform()->localPosition());
  EXPECT_EQ("x" + std::to_string(point->receivable), Tip());
}

// The screen labels of the tips stay under the top bars: a label just reaching under them is held
// below them, and one a whole label higher (a customer far up the road) is left out instead of
// covering the money counter or piling up with the other far ones.
TEST(TipLabel, StaysBelowTheTopBars) {
  eng::World world;
  eng::SceneObject* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->SetPosition({0.f, 0.f, -10.f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->SetPixelSize({540.f, 960.f});
  eng::SceneObject* canvasObj = world.CreateObject("Canvas");
  canvasObj->AddComponent<eng::RectTransform>();
  auto* canvas = canvasObj->AddComponent<eng::Canvas>();
  canvas->SetScreenSize({540.f, 960.f});  // a 1080 x 1920 canvas
  eng::SceneObject* labelObj = world.CreateObject("Label", canvasObj->transform());
  auto* label = labelObj->AddComponent<eng::RectTransform>();
  label->sizeDelta = {240.f, 100.f};  // reaches 50 over its anchor
  // The highest anchor position that keeps the label clear of the bars: its upper edge, half of
  // 100 above the anchor, then just touches their lower edge.
  const float highest = 1920.f - mc::TopBars::kHeight - 50.f;
  // Where the label would go with nothing holding it back, in canvas units. The screen is 540
  // pixels wide and the canvas 1080, hence the factor 2.
  auto free = [&](const Vec3& p) { return cam->WorldToScreenPoint(p).y * 2.f; };
  const struct {
    const char* name;
    Vec3 point;
    bool shown;
  } cases[] = {{"mid-screen", {0.f, 0.f, 0.f}, true},
               {"under the bars", {0.f, 2.f, 0.f}, true},
               {"reaching under them", {0.f, 3.9f, 0.f}, true},
               {"far up", {0.f, 6.f, 0.f}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same label passes through the cases in turn, so each call has to set both its visibility
    // and its position anew.
    mc::PickupSupport::PlaceOverWorld(label, canvas, c.point, 60.f);
    ASSERT_EQ(labelObj->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_NEAR(label->anchoredPosition.y, std::min(free(c.point), highest), 0.01f);
    }
  }
  // These last checks guard the table rather than the placement: they prove that the points really
  // fall below the limit, within one label height of it, and beyond that. With a free position 30
  // over the limit the label is held at the limit; at 120 over, it is hidden. Should the camera or
  // the bar height change, they show that a case no longer tests what its name says.
  EXPECT_LT(free(cases[1].point), highest);
  EXPECT_GT(free(cases[2].point), highest) << "a case the bars' edge has to hold";
  EXPECT_LT(free(cases[2].point), highest + 100.f);
  EXPECT_GT(free(cases[3].point), highest + 100.f) << "a case left out";
}

// In the table delivered is the smaller of wanted and aboard. The grade is not a ranking by size:
// 1 is good, 2 middling and 0 poor. The customer walks off on 2 and 0 and stays on 1.
struct DeliveryCase {
  const char* what;
  int wanted, aboard;
  int delivered, grade;
  bool walksOff;
};

void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.what; }

class Deliveries : public Delivery, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(Deliveries, HandsOverUpToTheWantedBoxesAndPaysOneMoneyObjectEach) {
  const DeliveryCase& c = GetParam();
  point->SetData(c.wanted);
  auto* tip = point->needsPatchTip->gameObject()->GetComponent<mc::NeedsPatchTip>();
  // One sprite in each list, so the emote chosen is known whichever entry is picked.
  tip->winEmote = {"happy"};
  tip->loseEmote = {"sad"};
  // The box count expected below is aboard minus delivered, which relies on the rider holding no
  // boxes before this line.
  rider->m_moto->AddItem(ItemType::Box, c.aboard);
  point->OnTriggerEnter(Bike());
  // The emote is stricter than the grade: four boxes of five earn grade 1 and the cash register
  // sound, yet the customer still shows the sad one.
  EXPECT_EQ(c.wanted == c.delivered ? "happy" : "sad", tip->emoteImg->sprite) << "happy only when nothing is missing";

  EXPECT_EQ(c.aboard - c.delivered, Count(ItemType::Box));
  EXPECT_EQ(c.delivered, Count(ItemType::Money));
  EXPECT_EQ(c.delivered, point->boxPoint->childCount()) << "delivered boxes pile up by the customer";
  // With four of five delivered the tip reads "x1".
  EXPECT_EQ(c.wanted == c.delivered ? std::string() : "x" + std::to_string(c.wanted - c.delivered), Tip())
      << "a served customer shows no count";
  EXPECT_FALSE(point->GetComponent<eng::Collider>()->enabled()) << "a point serves once";
  ASSERT_EQ(1u, reports.steps.size());
  EXPECT_EQ(StepState::DeliverBox, reports.steps[0].first);
  EXPECT_EQ(c.grade, reports.steps[0].second);
  EXPECT_EQ(c.grade == 1 ? 1 : 0, reports.Count("Cash Register"));

  // Six seconds cover the 4.5 s of waiting and walking with some room to spare.
  Frames(60 * 6);  // 1 s, then the walk of 3.5 units at 1 unit per second
  // A customer who has walked off is switched off, not destroyed, so the reference has to stay
  // valid either way.
  ASSERT_TRUE(point->chara);
  EXPECT_EQ(!c.walksOff, point->chara->activeSelf());
}

// The edge cases are the last two: an empty bike is graded 0, while a point that wants nothing is
// graded 1, takes no box and pays no money although three boxes are aboard.
INSTANTIATE_TEST_SUITE_P(Cases, Deliveries,
                         ::testing::Values(DeliveryCase{"EightyPercentIsGood", 5, 4, 4, 1, false},
                                           DeliveryCase{"MoreAboardThanWanted", 3, 7, 3, 1, false},
                                           DeliveryCase{"SixtyPercentIsMiddling", 5, 3, 3, 2, true},
                                           DeliveryCase{"FortyPercentIsPoor", 5, 2, 2, 0, true},
                                           DeliveryCase{"NothingAboard", 3, 0, 0, 0, true},
                                           DeliveryCase{"NothingWanted", 0, 3, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// A collider that does not belong to the bike must leave the point unused: the boxes stay aboard,
// the trigger stays enabled for the real delivery and no step is reported.
TEST_F(Delivery, OnlyThePlayersBikeDelivers) {
  rider->m_moto->AddItem(ItemType::Box, 3);
  eng::SceneObject* o = world.CreateObject("Stranger");
  auto* c = o->AddComponent<eng::BoxCollider>();
  point->OnTriggerEnter(c);
  EXPECT_EQ(3, Count(ItemType::Box));
  EXPECT_TRUE(point->GetComponent<eng::Collider>()->enabled());
  EXPECT_TRUE(reports.steps.empty());
}

// Riding through the first delivery point of a generated stage: the bike's trigger contact alone makes the
// delivery, once.
TEST_F(Delivery, RidingThroughThePointDelivers) {
  // A starting load, so there is something to hand over even if no box is picked up on the way.
  rider->m_moto->AddItem(ItemType::Box, 3);
  int aboard = Count(ItemType::Box);
  Press();
  for (int i = 0; i < 60 * 20 && reports.steps.empty(); ++i) {
    // Sampled before each frame, because the frame that delivers also takes the boxes away. When
    // the loop ends, aboard holds the count from just before that frame. The limit is 20 s of
    // riding.
    aboard = Count(ItemType::Box);
    Hold(1);
  }
  ASSERT_EQ(1u, reports.steps.size()) << "the rider reaches the first delivery point";
  EXPECT_EQ(StepState::DeliverBox, reports.steps[0].first);
  // The same rule as in the table above, here with the stage's own wanted count and whatever was
  // collected on the road.
  const int delivered = std::min(point->receivable, aboard);
  EXPECT_EQ(delivered, point->boxPoint->childCount());
  EXPECT_EQ(mc::BoxItemToMoneyPoint::Grade(delivered, point->receivable), reports.steps[0].second);
  EXPECT_FALSE(point->GetComponent<eng::Collider>()->enabled());
  Hold(60);
  EXPECT_EQ(1u, reports.steps.size()) << "riding on past it delivers nothing more";
}

// A share exactly on a threshold gets the better grade: 8 of 10 gives 1 and 6 of 10 gives 2, while
// 7 of 10 is still 2 and 5 of 10 is 0. Nothing wanted counts as fully served, so 0 of 0 gives 1.
TEST(DeliveryGrade, WholeNumberThresholds) {
  struct Case {
    int delivered, wanted, grade;
  } cases[] = {{4, 5, 1}, {8, 10, 1}, {7, 10, 2}, {3, 5, 2}, {6, 10, 2}, {5, 10, 0}, {0, 0, 1}, {0, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(c.grade, mc::BoxItemToMoneyPoint::Grade(c.delivered, c.wanted))
        << c.delivered << "/" << c.wanted;
}

// ---- money ball ---------------------------------------------------------------------------------

class MoneyBallRoll : public race_test::FlowFixture {
 protected:
  // The ball starts 12 units from its target along x and one unit higher. The root stays at the
  // origin, which puts the ball at z 0, where the burst filter of the test looks for it.
  mc::MoneyBall* MakeBall(float dely) {
    eng::SceneObject* root = world.CreateObject("Ball");
    eng::SceneObject* ball = world.CreateObject("B", root->transform());
    ball->transform()->SetLocalPosition(Vec3(-6.f, 1.f, 0.f));
    eng::SceneObject* target = world.CreateObject("T", root->transform());
    target->transform()->SetLocalPosition(Vec3(6.f, 0.f, 0.f));
    auto* m = root->AddComponent<mc::MoneyBall>();
    m->ball = ball->transform();
    m->moveTarget = target->transform();
    m->speed = 3.f;
    m->dely = dely;
    return m;
  }
};

TEST_F(MoneyBallRoll, WaitsForTheFirstTouchThenRollsAndLoopsFromItsStart) {
  int bursts = 0;
  // Only this ball's bursts: the stage's own balls roll too once the race is on.
  mc::RaceHooks::Get().playEffect = [&bursts](const std::string& name, const Vec3& at, int, float) {
    bursts += name == "MoneyExplosion" && std::abs(at.z) < 1.f ? 1 : 0;
  };
  // Set without starting the game. The two seconds that follow are longer than the ball's delay of
  // 0.5 s, so they show that the delay does not run before GameStart.
  bm->gameReading = true;
  mc::MoneyBall* m = MakeBall(0.5f);
  Frames(120);
  EXPECT_EQ(Vec3(-6.f, 1.f, 0.f), m->ball->localPosition()) << "no roll before the first touch";
  EXPECT_FALSE(m->moving);

  bm->GameStart();
  // 25 frames are about 0.42 s, inside the delay; the ten after them bring it to about 0.58 s,
  // just past it.
  Frames(25);
  EXPECT_EQ(Vec3(-6.f, 1.f, 0.f), m->ball->localPosition()) << "still within its delay";
  Frames(10);
  EXPECT_TRUE(m->moving);
  EXPECT_GT(m->ball->localPosition().x, -6.f);

  // 11.5 units to within 0.5 of the end at 3 units per second: back at the start after ~3.9 s.
  float furthest = -6.f;
  bool looped = false;
  for (int i = 0; i < 60 * 5 && !looped; ++i) {
    const float before = m->ball->localPosition().x;
    Frames(1);
    const float x = m->ball->localPosition().x;
    furthest = std::max(furthest, x);
    // The ball rolls towards larger x, so the first frame in which x drops is the jump back to the
    // start.
    looped = x < before;
  }
  EXPECT_TRUE(looped);
  // The roll ends within 0.5 of the target at x 6, thus near 5.5. A frame moves the ball 0.05, and
  // the bounds leave a little more than that on either side.
  EXPECT_LT(furthest, 5.6f);
  EXPECT_GT(furthest, 5.4f);
  // The target lies at height 0, yet the ball must keep its own height of 1 while it rolls.
  EXPECT_EQ(1.f, m->ball->localPosition().y);
  EXPECT_GE(bursts, 1) << "a burst every 2 s while rolling";

  m->ball->gameObject()->SetActive(false);  // collected
  // Cleared after the ball is switched off. Three seconds without a burst are longer than the 2 s
  // between two bursts, so a ball still at work would show up.
  bursts = 0;
  Frames(60 * 3);
  EXPECT_EQ(0, bursts);
}

// ---- the finish ---------------------------------------------------------------------------------

class Finish : public race_test::FlowFixture {
 protected:
  Reports reports;
  mc::FinishModule* finish = nullptr;

  // The base set-up has to run first: it loads the stage that finish is taken from and installs
  // the sound recorder that Listen chains to.
  void SetUp() override {
    race_test::FlowFixture::SetUp();
    finish = stage->finish.get();
    ASSERT_NE(nullptr, finish);
    Listen(reports, gm);
  }
  mc::ResultManager* Result() const { return gm->GetManager<mc::ResultManager>(); }
  // Returns the money items found on the bike, so the list has n entries provided there was no
  // money aboard before.
  std::vector<mc::Item*> Money(int n) {
    rider->m_moto->AddItem(ItemType::Money, n);
    return rider->m_moto->GetMoneyItem();
  }
};

TEST_F(Finish, StepsAreLabelledFromTheConfiguration) {
  ASSERT_GE(finish->steps.size(), 10u);
  // The size check above comes first, as it also keeps this subtraction from wrapping on an empty
  // list.
  const size_t top = finish->steps.size() - 1;
  for (size_t i = 0; i < finish->steps.size(); ++i) {
    auto* label = finish->steps[i]->gameObject()->GetComponentInChildren<mc::FinishStepMoneyCanvas>();
    ASSERT_NE(nullptr, label) << i;
    // The first step shows $50 and the second $100. With ten steps the top one would show 50 + 450
    // + 250 = $750; the StepMaxBonus paid on top of that is not part of the label.
    const int money = 50 + 50 * static_cast<int>(i) + (i == top ? 250 : 0);
    EXPECT_EQ("$" + std::to_string(money), label->money->text) << i;
    EXPECT_EQ(Vec3(0.f, 1.01f, 0.f), label->transform()->localPosition());
  }
}

// Money objects brought to the finish: a count, or (below zero) the stage's step count and more.
struct FinishCase {
  const char* what;
  int money;
  // Used when money is below zero. The number of steps is known once the stage is loaded, which is
  // after the cases are made, so they can state their load just relative to it.
  int beyondSteps = 0;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.what; }

class FinishClimb : public Finish, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishClimb, PileClimbsOneStepPerObjectAndTheStepReachedPays) {
  const FinishCase& c = GetParam();
  const int steps = static_cast<int>(finish->steps.size());
  const int brought = c.money >= 0 ? c.money : steps + c.beyondSteps;
  // Surplus objects do not raise the result: three more than there are steps still reach the top
  // step.
  const int reached = std::min(brought, steps);
  // The fixed 50 and 50 a step; the top step adds the table's StepMaxBonus (500) and 250.
  const int reward = 50 + 50 * (reached - 1) + (reached == steps ? 500 + 250 : 0);
  // Three objects reach the third step and pay 50 + 50 × 2 = 150. The list is kept because the
  // items are examined again after the climb.
  const auto money = Money(brought);
  // Taken from the first step before the climb starts; any step that differs from it afterwards
  // counts as coloured, so the steps have to share one colour at the outset.
  const eng::Vec4 white = finish->steps[0]->gameObject()->GetComponent<eng::MeshRenderer>()->color;
  finish->FinishResultStart(money);
  // The climb takes many frames and the Finish report marks its end. The wait must succeed before
  // the first report is read.
  ASSERT_TRUE(FramesUntil([&] { return !reports.steps.empty(); }, 60 * 10));
  EXPECT_EQ(StepState::Finish, reports.steps[0].first);
  EXPECT_EQ(1, reports.steps[0].second);
  EXPECT_EQ(reward, Result()->normalBonus);
  EXPECT_EQ(reached, reports.Count("ChestOpen"));
  EXPECT_EQ(reached == steps ? 1 : 0, reports.Count("openGoldBox"));
  for (int i = 0; i < steps; ++i) {
    const bool coloured =
        finish->steps[static_cast<size_t>(i)]->gameObject()->GetComponent<eng::MeshRenderer>()->color !=
        white;
    EXPECT_EQ(i < reached, coloured) << i;
  }
  int placed = 0;
  for (mc::Item* it : money) placed += it->placed ? 1 : 0;
  // Objects beyond the last step must stay unplaced, so with three too many the count still equals
  // the number of steps.
  EXPECT_EQ(reached, placed);
  if (reached == steps) {
    // The pile stops short of the top step's middle, 0.55 towards the rider.
    const eng::Vec3 top = finish->steps.back()->position() + eng::Vec3(0.f, 1.f, -0.55f);
    EXPECT_LE(glm::length(finish->finishBoxesMoney->position() - top), 0.1f);
  }
  EXPECT_EQ(1, finishes);
  EXPECT_TRUE(bm->isWin);
  EXPECT_TRUE(bm->RePlay);
  EXPECT_EQ(0, overs);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishClimb,
                         ::testing::Values(FinishCase{"ThreeObjects", 3}, FinishCase{"OneObject", 1},
                                           FinishCase{"AsManyAsSteps", -1, 0}, FinishCase{"MoreThanSteps", -1, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Finish, NoMoneyLosesAtOnce) {
  Result()->normalBonus = 77;
  // With an empty list there is no climb: the loss is complete when the call returns, and the
  // checks below run before a single frame has passed.
  finish->FinishResultStart({});
  EXPECT_EQ(1, overs);
  EXPECT_EQ(0, finishes);
  EXPECT_FALSE(bm->isWin);
  EXPECT_TRUE(bm->RePlay);
  EXPECT_EQ(1, reports.Count("lose"));
  ASSERT_EQ(1u, reports.steps.size());
  EXPECT_EQ(StepState::Finish, reports.steps[0].first);
  EXPECT_EQ(0, reports.steps[0].second);
  // Five more seconds make sure that no late climb or second ending follows the loss.
  Frames(60 * 5);
  EXPECT_EQ(1, overs);
  EXPECT_EQ(0, finishes);
}

// The road of one normal race over a generated stage: boxes picked up on the way, five deliveries, the
// glide to the finish and the climb, which pays for the step it reaches.
TEST_F(Finish, ARideThroughTheStagePaysForTheStepReached) {
  // The finger goes down once and is then held by the condition below. That condition ticks the
  // world itself and FramesUntil adds a tick of its own, so each round is two frames and the limit
  // amounts to 240 s of race time.
  Press();
  ASSERT_TRUE(FramesUntil(
      [&] {
        Hold(1);
        return finishes + overs > 0;
      },
      60 * 120))
      << "the race ends at the finish";
  EXPECT_EQ(1, finishes);
  int deliveries = 0;
  for (auto& [state, n] : reports.steps) deliveries += state == StepState::DeliverBox ? 1 : 0;
  EXPECT_EQ(5, deliveries);
  // Checked before back() is called, which must not be used on an empty vector.
  ASSERT_FALSE(reports.steps.empty());
  EXPECT_EQ(std::make_pair(StepState::Finish, 1), reports.steps.back());
  // A placed money object ends up as a direct child of its step, so counting the items there gives
  // the step reached without knowing how many boxes the ride collected.
  int reached = 0;
  for (auto& step : finish->steps)
    for (eng::Transform* c : step->children()) reached += c->gameObject()->GetComponent<mc::Item>() ? 1 : 0;
  EXPECT_GT(reached, 0);
  // The 500 is the StepMaxBonus that the climb cases above work out by hand; here the reward rule
  // itself is called, because the step reached depends on the ride.
  EXPECT_EQ(mc::FinishModule::StepReward(reached, static_cast<int>(finish->steps.size()), 500),
            Result()->normalBonus);
  for (auto& item : rider->m_moto->items)
    EXPECT_NE(ItemType::Box, item->type) << "the boxes aboard turn into money at the finish gate";
}

// ---- the result store ---------------------------------------------------------------------------

TEST(ResultStore, MultiplesOfTheBaseRewardAndInitClears) {
  // Needs no world or fixture: the store is a plain object that can be made by itself.
  mc::ResultManager r;
  r.SetBonus(137);
  // Only 2, 3 and 4 are accepted as multiples, so 137 gives 274, 411 and 548. Anything else tried
  // here gives 0, and that includes 1, which does not return the base reward.
  const std::pair<int, int> cases[] = {{2, 274}, {3, 411}, {4, 548}, {1, 0}, {5, 0}, {0, 0}};
  for (auto [n, want] : cases) EXPECT_EQ(want, r.GetBonusMultiple(n)) << n;
  r.Init();
  EXPECT_EQ(0, r.normalBonus);
}

}  // namespace
