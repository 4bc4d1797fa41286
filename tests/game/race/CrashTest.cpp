// The rider meeting the world: the crash road of a normal race (respawn, revive offer, game over), crashes in
// a contest, what each tagged contact does with and without the booster, and the finish approach of normal
// and contest stages.
#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/race/IHazardLife.h"
#include "game/race/PlayerCollider.h"
#include "game/race/RiderHit.h"
#include "tests/game/race/FlowFixture.h"

namespace {

using eng::Vec3;
using mc::ItemType;

// A hazard that counts the messages the rider sends it.
class FakeHazard : public eng::Component, public mc::IHazardLife {
 public:
  bool alive = true;
  int dead = 0, collider = 0, stopLoop = 0, up = 0;
  // Starts at -1 on each axis, a velocity these tests do not send, so a hazard that never got
  // "Dead" cannot pass for one hit at (0, 0, 0.8).
  eng::Vec3 hit{-1.f};  // the velocity "Dead" came with
  bool IsLife() const override { return alive; }
  // "Dead" is counted whatever alive says, and it turns alive off after taking the velocity. The
  // "already down" rows rely on this: their hazard starts with alive false and must still count
  // one "Dead".
  void OnCreate() override {
    OnMessage("Dead", [this](const std::any& arg) {
      ++dead;
      hit = mc::HitVelocityOf(arg);
      alive = false;
    });
    OnMessage("Collider", [this](const std::any&) { ++collider; });
    OnMessage("StopLoop", [this](const std::any&) { ++stopLoop; });
    OnMessage("Up", [this](const std::any&) { ++up; });
  }
};

// Drops the height, because the rider's save point lies on the ground while a nav point may carry
// a y of its own. Compare the two through this.
Vec3 Flat(Vec3 p) {
  p.y = 0.f;
  return p;
}

class Crash : public race_test::FlowFixture {
 protected:
  int offers = 0;

  void SetUp() override {
    FlowFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the lines below would run on with half the fixture missing.
    if (HasFatalFailure()) return;
    pm->cache.shockSwitch = true;
    // The offer is counted but not answered. A test that wants it accepted has to call Revive
    // itself.
    pm->DeathAdsLifeEvent.Subscribe(this, [this] { ++offers; });
  }

  // A trigger with a tag, standing on nav point navIndex (or far off the route when negative).
  eng::BoxCollider* Place(const std::string& tag, int navIndex, bool hazard = false) {
    eng::SceneObject* o = world.CreateObject(tag);
    // The object stays off until its tag, place, trigger flag, size and hazard are set, and is
    // switched on last, so the running world never meets it half built.
    o->SetActive(false);
    o->tag = tag;
    // Index 60 puts the trigger on the route at ground height, where the rider runs into it. With
    // -1 it stands at (500, 0, 500), out of the rider's way, for tests that hand the collider to
    // OnCollider themselves.
    o->transform()->SetPosition(navIndex >= 0 ? Flat(stage->GetNavPoints()[static_cast<size_t>(navIndex)])
                                              : Vec3(500.f, 0.f, 500.f));
    auto* c = o->AddComponent<eng::BoxCollider>();
    c->isTrigger = true;
    c->size = Vec3(8.f, 4.f, 8.f);
    if (hazard) o->AddComponent<FakeHazard>();
    o->SetActive(true);
    return c;
  }

  // Holds the finger until the rider crashes; the index it crashed at, or -1.
  int RideIntoCrash() {
    Press();
    // Gives up after 3600 frames, a minute of riding, so a rider that never crashes fails the test
    // instead of hanging it.
    for (int i = 0; i < 60 * 60 && rider->isLife(); ++i) Hold(1);
    // A ride without a crash gives -1, which the callers' "greater than 15" checks turn into a
    // failure.
    const int at = rider->isLife() ? -1 : rider->moveIndex;
    Release();
    return at;
  }
};

// One Enemy at nav point 60 serves for all three crashes: each return puts the rider back before
// it, so holding the finger again leads into it again. The revives are spent in order, the free
// one first, then the offered one, and with both gone the race ends.
TEST_F(Crash, NormalRaceRespawnsThenOffersARevivesThenEndsOnTheThirdCrash) {
  Place("Enemy", 60);
  const auto& nav = stage->GetNavPoints();

  // First crash: back 15 points after 2 s, with an empty bike.
  rider->m_moto->AddItem(ItemType::Box, 2);
  const int first = RideIntoCrash();
  // Also keeps the index first - 15 below from going under zero. A crash at index 58, for example,
  // has to give save index 43.
  ASSERT_GT(first, 15);
  EXPECT_EQ(first - 15, rider->saveIndex);
  EXPECT_EQ(Flat(nav[static_cast<size_t>(first - 15)]), rider->savePoint);
  EXPECT_EQ(Vec3(0.f), rider->MoveVel());
  EXPECT_EQ(1, SoundCount("crash-metal"));
  EXPECT_EQ(1, vibrations);
  // The timers count the frame they were set in: allow a few frames either side of 2 s.
  Idle(112);
  EXPECT_FALSE(rider->isLife());
  // These 8 frames bring the wait to 120, which is 2 s at 60 frames per second. The rider was
  // still down after 112 frames, about 1.87 s.
  Idle(8);
  ASSERT_TRUE(rider->isLife()) << "respawned after 2 s";
  EXPECT_EQ(rider->savePoint, Pos());
  EXPECT_EQ(rider->saveIndex, rider->moveIndex);
  EXPECT_TRUE(rider->m_moto->items.empty()) << "a respawn loses the cargo";
  EXPECT_EQ(0, offers);

  // Second crash: the revive offer at once and no respawn of its own.
  ASSERT_GT(RideIntoCrash(), 15);
  EXPECT_EQ(1, offers);
  // The offered revive is used up when the offer is raised, not when it is accepted, so a rider
  // who is still waiting already has none left.
  EXPECT_EQ(0, rider->adsReviveNum);
  // Four seconds, twice the delay of the free respawn, so a respawn timer started by mistake would
  // show here.
  Idle(240);
  EXPECT_FALSE(rider->isLife()) << "waits for the offer";
  pm->Revive();  // the accepted video
  ASSERT_TRUE(rider->isLife());
  EXPECT_EQ(rider->savePoint, Pos());
  // An accepted offer puts five boxes on the bike, unlike the timed respawn above, which leaves it
  // empty.
  ASSERT_EQ(5u, rider->m_moto->items.size());
  for (auto& item : rider->m_moto->items) EXPECT_EQ(ItemType::Box, item->type);

  // Third crash: "lose" and the end of the race after 2 s, once.
  ASSERT_GT(RideIntoCrash(), 15);
  // Both revives are gone, so the count stays at one and the crash leads to the end of the race
  // instead.
  EXPECT_EQ(1, offers);
  Idle(112);
  EXPECT_EQ(0, overs);
  Idle(8);
  EXPECT_EQ(1, overs);
  EXPECT_EQ(1, SoundCount("lose"));
  EXPECT_FALSE(bm->isWin);
  EXPECT_TRUE(bm->RePlay);
  Idle(240);
  EXPECT_EQ(1, overs);
  EXPECT_FALSE(rider->isLife());
  EXPECT_EQ(3, SoundCount("crash-metal"));
  EXPECT_EQ(3, vibrations);

  // A new race comes with both revives again.
  rider->ReInit(true);
  EXPECT_EQ(1, rider->freeReviveNum);
  EXPECT_EQ(1, rider->adsReviveNum);
}

TEST_F(Crash, ANewRaceCancelsAPendingRespawn) {
  Place("Enemy", 60);
  ASSERT_GT(RideIntoCrash(), 15);
  // The 2 s respawn timer of the crash is still running at this point. ReInit has to drop it, or
  // it would later move the rider to the old save point.
  rider->ReInit(true);
  rider->SetData(stage->StartPoint->position(), stage->GetNavPoints());
  const Vec3 start = Pos();
  // Three seconds, a second longer than the respawn delay, so a timer that survived would have
  // fired by now.
  Idle(180);
  EXPECT_EQ(start, Pos()) << "the old crash's timer did not move the rider";
  EXPECT_EQ(0, overs);
}

TEST_F(Crash, ContestCrashesAlwaysRespawn) {
  bm->stageType = mc::StageType::Contest;
  // With both counts at zero a normal race would end on the first crash, so coming back each time
  // shows that a contest does not depend on them.
  rider->freeReviveNum = rider->adsReviveNum = 0;
  for (int i = 0; i < 3; ++i) {
    rider->moveIndex = 40;
    rider->Death();
    // The 2 s delay plus one frame.
    Idle(121);
    EXPECT_TRUE(rider->isLife()) << "crash " << i;
  }
  EXPECT_EQ(0, offers);
  EXPECT_EQ(0, overs);
}

TEST_F(Crash, EachTaggedContact) {
  struct Case {
    const char* tag;
    bool hazardAlive;  // the touched hazard's own life, for the tags that have
                       // one
    bool booster;
    // halts reads the rider's stop flag, knocks means that four boxes drop to one, and dies means
    // isLife turns false. A row can halt the rider without killing it.
    bool halts, knocks, dies;
    int dead, collider;  // messages received
  };
  const Case cases[] = {
      {"obstacle", true, false, false, false, false, 0, 0},    // not the obstacle tag
      {"Obstacle", true, false, true, true, false, 0, 1},      //
      {"Obstacle", true, true, false, false, false, 0, 1},     //
      {"NpcChara", true, false, true, true, false, 1, 0},      //
      {"NpcChara", false, false, false, false, false, 1, 0},   // already down
      {"NpcChara", true, true, false, false, false, 1, 0},     //
      {"Animal", true, false, true, true, false, 1, 0},        //
      {"Zone4Ball", true, true, false, false, false, 1, 0},    //
      {"Zone4Ball", false, false, false, false, false, 1, 0},  //
      {"Enemy", true, true, false, false, false, 0, 0},        //
      {"Enemy", true, false, false, false, true, 0, 0},        //
      {"Zone4Plank", true, true, false, false, true, 0, 0},    // the booster does not help here
  };
  for (const Case& c : cases) {
    const std::string tag = c.tag;
    SCOPED_TRACE(tag + (c.booster ? " boosted" : "") + (c.hazardAlive ? "" : " down"));
    // Rows share one rider, and an Enemy row leaves it dead. ReInit brings it back with an empty
    // bike, which the count of four boxes below needs.
    rider->ReInit(true);
    rider->m_moto->AddItem(ItemType::Box, 4);
    rider->booster = c.booster;
    // Set by hand because nobody is pressing. The same value must reach the hazard with "Dead", so
    // the message has to carry the speed from before the halt clears it.
    rider->moveVel = Vec3(0.f, 0.f, 0.8f);
    eng::BoxCollider* col = Place(tag, -1, true);
    auto* hazard = col->gameObject()->GetComponent<FakeHazard>();
    hazard->alive = c.hazardAlive;
    rider->OnCollider(col);
    EXPECT_EQ(c.halts, rider->stop);
    // A knock leaves one box of the four. For a standing NPC without the booster the rider halts,
    // keeps one box, and the NPC gets one "Dead"; with the booster the NPC still gets it but the
    // four boxes stay.
    EXPECT_EQ(c.knocks ? 1u : 4u, rider->m_moto->items.size());
    EXPECT_EQ(!c.dies, rider->isLife());
    EXPECT_EQ(c.dead, hazard->dead);
    if (c.dead) {
      EXPECT_EQ(Vec3(0.f, 0.f, 0.8f), hazard->hit) << "the rider's velocity as it hit, before it halted";
    }
    EXPECT_EQ(c.collider, hazard->collider);
    if (tag == "Animal") {
      EXPECT_FALSE(col->isTrigger) << "an animal that was hit turns solid";
    }
    // This holds for the boosted and the already down rows too, not just for contacts that halt
    // the rider. The lower-case "obstacle" row is left out, as the comparison minds the case.
    if (tag == "NpcChara" || tag == "Obstacle") {
      EXPECT_FALSE(col->enabled()) << "the contact happens once";
    }
    if (c.halts) {
      // 29 frames are about 0.48 s and the two after them make about 0.52 s, so the 0.5 s halt has
      // to end between the two checks.
      Frames(29);
      EXPECT_TRUE(rider->stop);
      Frames(2);
      EXPECT_FALSE(rider->stop) << "halted for 0.5 s";
    }
    rider->booster = false;
  }
}

TEST_F(Crash, ExitsOfBoosterAndPlank) {
  eng::BoxCollider* plank = Place("Zone4Plank", -1, true);
  // The exit is called without a contact before it, and that alone has to send the plank its "Up".
  rider->OnColliderExit(plank);
  EXPECT_EQ(1, plank->gameObject()->GetComponent<FakeHazard>()->up);
  eng::BoxCollider* area = Place("AnimalArea", -1, true);
  rider->OnCollider(area);
  // The area gets its message on entry, and its collider is switched off so the same area does not
  // send it again.
  EXPECT_EQ(1, area->gameObject()->GetComponent<FakeHazard>()->stopLoop);
  EXPECT_FALSE(area->enabled());
}

// Leaving a booster pad boosts only a rider at a quarter of full speed or more, finger down.
struct PadCase {
  const char* what;
  // 13 frames give 14/60, about 0.233, and 15 give 16/60, about 0.267. 14 would land exactly on a
  // quarter, where rounding could decide, so no row uses it.
  int heldFrames;  // the speed fraction is (1 + heldFrames) / 60
  bool fingerUp;
  bool boosted;
};
class BoosterPad : public Crash, public ::testing::WithParamInterface<PadCase> {};

TEST_P(BoosterPad, NeedsAQuarterOfFullSpeed) {
  const PadCase& c = GetParam();
  eng::BoxCollider* pad = Place("Booster", -1);
  Press();
  Hold(c.heldFrames);
  // The row that lets go has held for 40 frames, a fraction of about 0.68, so the lifted finger is
  // the one thing that can keep the boost away.
  if (c.fingerUp) Release();
  // HasBooster tells whether a boost would be granted and is asked before the pad is left;
  // IsBooster tells whether one is running afterwards. Both have to agree with the row.
  EXPECT_EQ(rider->HasBooster(), c.boosted) << rider->SpeedFraction();
  rider->OnColliderExit(pad);
  EXPECT_EQ(rider->IsBooster(), c.boosted) << rider->SpeedFraction();
}

// The what texts become part of the test names, so they may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Speeds, BoosterPad,
                         ::testing::Values(PadCase{"JustUnderAQuarter", 13, false, false},
                                           PadCase{"JustOverAQuarter", 15, false, true},
                                           PadCase{"FingerUp", 40, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Crash, PickupsOnTheWay) {
  struct Case {
    const char* tag;
    ItemType type;
    size_t added;
    const char* sound;
  };
  for (const Case& c : {Case{"BoxItem", ItemType::Box, 1, "ChestOpen"},
                        Case{"MoneyStack", ItemType::Money_Stack, 1, "magazine-stack-set-down-carpet-SBA"},
                        Case{"MoneyBall", ItemType::Money, 2, "CoinsSFX"}}) {
    SCOPED_TRACE(c.tag);
    // Empties the bike, so the count below holds what this row's pickup added and nothing from the
    // row before.
    rider->ReInit(true);
    sounds.clear();
    eng::BoxCollider* col = Place(c.tag, -1);
    rider->OnCollider(col);
    // The whole object goes, not just its collider, so the pickup also vanishes from the road.
    EXPECT_FALSE(col->gameObject()->activeSelf());
    EXPECT_EQ(1, SoundCount(c.sound));
    size_t n = 0;
    for (auto& item : rider->m_moto->items) n += item->type == c.type ? 1 : 0;
    EXPECT_EQ(c.added, n);
  }
}

TEST_F(Crash, FinishTurnsBoxesIntoMoneyAndGlidesToTheEndPoint) {
  rider->ReInit(true);
  const Vec3 end = stage->finish->endPoint->position();
  rider->transform()->SetPosition(end + Vec3(3.f, 0.f, -6.f));
  rider->m_moto->AddItem(ItemType::Box, 3);
  rider->booster = true;
  eng::BoxCollider* line = Place("Finish", -1);
  rider->OnCollider(line);
  EXPECT_FALSE(rider->booster);
  EXPECT_TRUE(rider->autoMove);
  ASSERT_EQ(3u, rider->m_moto->items.size());
  for (auto& item : rider->m_moto->items) EXPECT_EQ(ItemType::Money, item->type);
  // This box is a probe: if the line were handled a second time during the glide, it would turn
  // into money like the first three.
  rider->m_moto->AddItem(ItemType::Box, 1);
  rider->OnCollider(line);
  EXPECT_EQ(1, static_cast<int>(std::count_if(rider->m_moto->items.begin(), rider->m_moto->items.end(),
                                              [](auto& i) { return i->type == ItemType::Box; })))
      << "a rider already gliding ignores the line";

  const Vec3 from = Pos();
  // No frame has run since the rider was placed 3 units aside and 6 short, so the way is still
  // about 6.7 units. The expected time follows from it and the rider's speed, with five frames to
  // spare.
  const float seconds = glm::length(end - from) / rider->m_moveSpeed;
  ASSERT_TRUE(
      FramesUntil([&] { return glm::length(Pos() - end) < 1e-3f; }, static_cast<int>(seconds * 60) + 5));
  Press();
  Hold(30);
  EXPECT_LT(glm::length(Pos() - end), 1e-3f) << "the finger no longer moves the rider";
  Release();
}

TEST_F(Crash, RiderColliderStartsTheGlideOnTheAutoMoveTrigger) {
  auto* pc = rider->gameObject()->AddComponent<mc::PlayerCollider>();
  pc->player = rider;
  eng::BoxCollider* autoMove = Place("FinishAutoMove", -1);
  pc->OnTriggerEnter(autoMove);
  EXPECT_FALSE(autoMove->enabled());
  EXPECT_TRUE(rider->autoMove);
}

// The rider's own trigger shuts the finish line behind the motorbike. A rider fast enough to bring
// the bike and itself over the line in one physics step has no report from the bike: the line is
// then the bike's first (its boxes turn into money), or the race would never end.
TEST_F(Crash, RiderColliderShutsTheFinishLineAndPassesOnOneTheBikeDidNotReport) {
  struct Case {
    const char* name;
    bool bikeFirst;
  } cases[] = {{"bike first", true}, {"same step", false}};
  auto* pc = rider->gameObject()->AddComponent<mc::PlayerCollider>();
  pc->player = rider;
  auto boxes = [&] {
    return static_cast<int>(std::count_if(rider->m_moto->items.begin(), rider->m_moto->items.end(),
                                          [](auto& i) { return i->type == ItemType::Box; }));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rider->ReInit(true);
    rider->m_moto->AddItem(ItemType::Box, 2);
    eng::BoxCollider* line = Place("Finish", -1);
    if (c.bikeFirst) rider->OnCollider(line);
    ASSERT_EQ(c.bikeFirst ? 0 : 2, boxes());
    pc->OnTriggerEnter(line);
    EXPECT_FALSE(line->enabled());
    EXPECT_TRUE(rider->autoMove);
    EXPECT_EQ(0, boxes()) << "the boxes turned into money";
  }
}

TEST_F(Crash, ContestFinishOutcomeByRankAndRace) {
  struct Case {
    int race, ahead;  // riders already across the line
    bool lost;
    float after;  // seconds after the glide
  };
  eng::SceneObject* podium = world.CreateObject("Podium");
  mc::RaceHooks::Get().contestEndPoint = [podium](int) { return podium->transform(); };
  for (const Case& c :
       {Case{2, 2, true, 1.5f}, Case{2, 1, false, 2.f}, Case{1, 0, false, 2.f}, Case{3, 1, true, 1.5f}}) {
    SCOPED_TRACE(std::to_string(c.race) + "/" + std::to_string(c.ahead + 1));
    bm->stageType = mc::StageType::Contest;
    rider->ReInit(true);
    bm->curRace = c.race;
    bm->rankingDatas.clear();
    for (int i = 0; i < c.ahead; ++i)
      bm->rankingDatas.push_back(std::make_shared<mc::CharaPointRegister>(10 + i, true));
    rider->contestCharaData = std::make_shared<mc::CharaPointRegister>(1, true);
    podium->transform()->SetPosition(Pos() + Vec3(0.f, 3.f, 10.f));
    const Vec3 end = Flat(podium->transform()->position());
    overs = finishes = 0;
    sounds.clear();
    rider->AutoMoveToFinish();
    EXPECT_EQ(1, SoundCount("applause-group-SBA"));
    EXPECT_EQ(c.ahead + 1, rider->contestCharaData->rank);
    ASSERT_TRUE(FramesUntil([&] { return glm::length(Pos() - end) < 1e-3f; }, 90)) << "glides on the ground";
    Frames(static_cast<int>(c.after * 60) - 6);
    EXPECT_EQ(0, overs + finishes);
    Frames(12);
    EXPECT_EQ(c.lost ? 1 : 0, overs);
    EXPECT_EQ(c.lost ? 0 : 1, finishes);
    EXPECT_EQ(!c.lost, bm->isWin);
    EXPECT_TRUE(bm->RePlay) << "out or through, the next restart is a new race";
  }
}

}  // namespace
