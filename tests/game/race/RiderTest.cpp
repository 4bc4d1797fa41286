// The rider on a generated stage, driven by a scripted finger: the ramp, the brake, the route,
// the booster, the first touch, the contest start, skins and the engine sound.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ModelRenderer.h"
#include "game/screens/HomePanelManager.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using eng::Vec3;
using mc::PlayerController;
using mc::StageManager;

// Rides a real rider on a loaded stage, frame by frame, with the finger up or down, and checks
// speed, route index, booster, cargo, skins and sound after known numbers of frames. At 60 frames
// a second a frame count stands for a time, and a press or a release uses up a frame of its own.
// The stage is loaded before the rider, which takes its route from it. The contest tests further
// down build a small straight stage instead, where riding waits for a countdown.
class Rider : public race_test::RaceFixture {
 protected:
  StageManager* stage = nullptr;
  PlayerController* rider = nullptr;

  // A fatal failure in SetUp keeps the test body from running, so the tests can use stage and
  // rider without checking them.
  void SetUp() override {
    stage = LoadStage("1_City");
    ASSERT_NE(nullptr, stage);
    rider = LoadRider(stage);
    ASSERT_NE(nullptr, rider);
  }
  // Distance from p to the route polyline, on the ground.
  float OffRoute(Vec3 p) const {
    p.y = 0.f;
    // The smallest distance to any segment wins; a route of fewer than two points has no segment
    // and gives this start value back.
    float best = 1e9f;
    const auto& nav = stage->GetNavPoints();
    for (size_t i = 1; i < nav.size(); ++i) {
      Vec3 a = nav[i - 1], b = nav[i];
      // Heights are dropped here as they were for p, so only the distance on the ground counts.
      a.y = b.y = 0.f;
      const Vec3 ab = b - a;
      // t is how far along the segment the nearest point lies, held between its ends. For a =
      // (0,0,0), b = (0,0,10) and p = (3,0,12), t is 1.2, cut to 1, and the distance is taken to
      // b. Neighbouring points must differ on the ground, or this divides by zero.
      const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
      best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
  }
  Vec3 Pos() const { return rider->transform()->position(); }
};

TEST_F(Rider, HoldRampsLinearlyToFullSpeedAndReleaseBrakesToAStop) {
  // The frame counts below assume a ramp of one second, that is 60 frames.
  ASSERT_EQ(1.f, rider->m_plusSpeedTime);
  Press();
  EXPECT_EQ(1, gameStarts) << "the first touch starts the race";
  // The speed fraction grows by one frame's share each frame, to 1 after m_plusSpeedTime.
  for (int i = 2; i <= 60; ++i) {
    // The press already ran the first frame, so after this hold the fraction is 2/60, and it
    // reaches 1 at i = 60.
    Hold(1);
    EXPECT_NEAR(i / 60.f, rider->SpeedFraction(), 1e-4f) << "frame " << i;
  }
  Hold(30);
  EXPECT_EQ(1.f, rider->SpeedFraction());
  const Vec3 before = Pos();
  Hold(60);
  // The distance is measured straight from start to end, so the tolerance leaves room for a slight
  // bend in the road.
  EXPECT_NEAR(rider->FullSpeed(), glm::length(Pos() - before), 0.3f) << "one second at full speed";
  Release();
  EXPECT_FALSE(rider->IsMove());
  for (int i = 1; i < 60; ++i) {
    Idle(1);
    // Releasing has used one frame of braking, so the first pass expects 1 - 2/60.
    EXPECT_NEAR(1.f - (i + 1) / 60.f, rider->SpeedFraction(), 1e-4f) << "frame " << i;
  }
  EXPECT_GT(glm::length(rider->MoveVel()), 0.f);
  // The loop only asks for a fraction close to 0; after these two frames it has to be exactly 0.
  Idle(2);
  EXPECT_EQ(0.f, rider->SpeedFraction());
  const Vec3 stopped = Pos();
  Idle(30);
  EXPECT_EQ(stopped, Pos()) << "stays stopped with the finger up";
  Press();
  Release();
  EXPECT_EQ(1, gameStarts) << "later touches do not start it again";
}

TEST_F(Rider, RidesTheWholeRouteOnItsPointsToTheLastOne) {
  const auto& nav = stage->GetNavPoints();
  // Without the finish lines: their glide would take the rider off the route.
  for (const char* line : {"FinishGate", "FinishAutoMove"})
    if (eng::Transform* t = stage->transform()->Find(line)) t->gameObject()->SetActive(false);
  Press();
  int lastIndex = 0;
  float worst = 0.f;
  int frames = 0;
  // The frame limit of 90 seconds ends the loop if the rider gets stuck. moveIndex is the point
  // being steered for, so the loop ends before the rider has reached the last point.
  while (rider->moveIndex < static_cast<int>(nav.size()) - 1 && frames < 60 * 90) {
    Hold(1);
    ++frames;
    // The target may stay the same from frame to frame but never goes back.
    EXPECT_GE(rider->moveIndex, lastIndex);
    lastIndex = rider->moveIndex;
    worst = std::max(worst, OffRoute(Pos()));
  }
  EXPECT_LT(worst, 1.f) << "the rider never leaves the route";
  // The ride must take between 40 and 70 seconds, so a change of speed or route length shows here.
  EXPECT_GT(frames, 60 * 40);
  EXPECT_LT(frames, 60 * 70);
  // Two more seconds with the finger down cover the rest of the way and show that the rider does
  // not run past the end.
  Hold(120);
  Vec3 last = nav.back();
  last.y = 0.f;
  EXPECT_LT(glm::length(Pos() - last), 0.05f) << "at the end it stays on the last point";
  EXPECT_EQ(static_cast<int>(nav.size()) - 1, rider->moveIndex);
}

TEST_F(Rider, TargetJumpsTwoPointsAheadWithinTwoUnits) {
  // Point 0 is under the rider, so the target jumps to point 2 at z = 3. Within two units of it,
  // past z = 1, the target becomes point 4 at z = 8, and past z = 6 it becomes point 6 at z = 20.
  // The checks at 3.2 and 11 fall between these jumps.
  rider->navPoints = {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 5}, {0, 0, 8}, {0, 0, 12}, {0, 0, 20}};
  rider->transform()->SetPosition(Vec3(0.f, 0.f, 0.f));
  rider->moveIndex = 0;
  Press();
  EXPECT_EQ(2, rider->moveIndex) << "point 0 is under the rider";
  while (Pos().z < 3.2f) Hold(1);
  EXPECT_EQ(4, rider->moveIndex);
  while (Pos().z < 11.f) Hold(1);
  EXPECT_EQ(6, rider->moveIndex) << "clamped to the last point";
}

struct SpeedCase {
  const char* what;
  int speedLevel;
  bool booster;
  // Multiplies the base speed. Each level above the first adds 0.05, so level 5 gives 1.2, and the
  // booster multiplies that by 1.3 to 1.56.
  float factor;
};
class FullSpeed : public Rider, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FullSpeed, FollowsTheUpgradeAndTheBooster) {
  const SpeedCase& c = GetParam();
  pm->cache.speedLevel = c.speedLevel;
  rider->booster = c.booster;
  // No frame runs after the settings change, so FullSpeed must work from the current level and
  // booster flag on each call.
  EXPECT_NEAR(c.factor * rider->m_moveSpeed, rider->FullSpeed(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullSpeed,
                         ::testing::Values(SpeedCase{"Base", 1, false, 1.f}, SpeedCase{"Level5", 5, false, 1.2f},
                                           SpeedCase{"Level5Boosted", 5, true, 1.56f},
                                           SpeedCase{"Level1Boosted", 1, true, 1.3f}),
                         [](const auto& info) { return std::string(info.param.what); });

// On a contest stage the rider's contest speed takes the place of its base speed; unset, the base
// speed serves everywhere.
TEST_F(Rider, AContestStageRidesAtTheContestSpeed) {
  // The contest speed counts only in the third row; in the fourth it is 0, which means unset, and
  // the base of 10 serves.
  struct Case {
    mc::StageType stage;
    float contestSpeed, base;
  } cases[] = {{mc::StageType::Normal, 22.f, 10.f},
               {mc::StageType::Bonus, 22.f, 10.f},
               {mc::StageType::Contest, 22.f, 22.f},
               {mc::StageType::Contest, 0.f, 10.f}};
  // Level 3 adds a tenth: a base of 22 gives 24.2 and a base of 10 gives 11.
  pm->cache.speedLevel = 3;
  rider->m_moveSpeed = 10.f;
  for (const Case& c : cases) {
    // The stage alone would not tell the two contest rows apart, so the speed is added to the
    // number.
    SCOPED_TRACE(static_cast<int>(c.stage) * 100 + static_cast<int>(c.contestSpeed));
    mc::RaceHooks::Get().curStageType = [&c] { return c.stage; };
    rider->contestSpeed = c.contestSpeed;
    EXPECT_FLOAT_EQ(c.base, rider->BaseSpeed());
    EXPECT_NEAR(c.base * 1.1f, rider->FullSpeed(), 1e-4f) << "the upgrade adds to it";
  }
  // The hook refers to a row of the local table, so it must not outlive this test.
  mc::RaceHooks::Get().curStageType = nullptr;
}

TEST_F(Rider, TouchesAreIgnoredOverTheUiAndWhileReading) {
  // The last argument says that the touch is over the UI.
  rider->OnStartAndMove(true, {10, 10}, true);
  EXPECT_FALSE(rider->IsMove());
  EXPECT_EQ(0, gameStarts);
  // While reading, neither the press nor the hold after it may move the rider or start the race.
  rider->isReading = true;
  Press();
  Hold(10);
  EXPECT_FALSE(rider->IsMove());
  EXPECT_EQ(0.f, rider->SpeedFraction());
  EXPECT_EQ(0, gameStarts);
}

TEST_F(Rider, BoosterCarriesTheRiderWithTheFingerUpThenEnds) {
  int boosts = 0;
  // The handler writes to a local variable, so it is taken off again at the end under the same
  // key, this.
  rider->PlayerBoosterEvent.Subscribe(this, [&boosts] { ++boosts; });
  Press();
  Hold(20);
  rider->SetBoosterBuff();
  rider->SetBoosterBuff();
  EXPECT_EQ(1, boosts) << "a second booster while one runs does nothing";
  const int brakesBefore = static_cast<int>(world.Find("BrakeEffect")->transform()->childCount());
  Release();
  EXPECT_EQ(brakesBefore, world.Find("BrakeEffect")->transform()->childCount()) << "no brake effect while boosted";
  // BoosterTime is 3 s; the rider keeps accelerating to full boosted speed meanwhile.
  Idle(90);
  EXPECT_TRUE(rider->IsBooster());
  // The booster began at about a third of full speed. The 90 frames since then are enough to reach
  // 1, though the finger is up.
  EXPECT_EQ(1.f, rider->SpeedFraction());
  EXPECT_NEAR(1.3f * rider->m_moveSpeed, rider->FullSpeed(), 1e-4f);
  EXPECT_NEAR(0.2f, rider->m_moto->transform()->position().y, 1e-3f) << "the bike lifts";
  // With the release and the 90 frames before, this makes 186 frames, just past the booster's 180,
  // so braking has only begun.
  Idle(95);
  EXPECT_FALSE(rider->IsBooster());
  EXPECT_LT(rider->SpeedFraction(), 1.f) << "with the finger up it now brakes";
  Idle(30);
  EXPECT_NEAR(0.f, rider->m_moto->transform()->position().y, 1e-3f);
  rider->PlayerBoosterEvent.Unsubscribe(this);
}

// A crash or a restart while boosted stops the routine that would have dropped the shield.
class BoostedReInit : public Rider, public ::testing::WithParamInterface<bool> {};

// True starts a new race and false is a respawn; both have to put the shield away themselves.
TEST_P(BoostedReInit, SwitchesTheShieldOff) {
  ASSERT_TRUE(rider->Shield);
  Press();
  Hold(10);
  rider->SetBoosterBuff();
  Hold(30);  // the nose-up tween is done; the shield waits for the booster to end
  // Without this the last check would also pass if the shield had never come on.
  ASSERT_TRUE(rider->Shield->gameObject()->activeSelf());
  rider->ReInit(GetParam());
  Idle(5);
  EXPECT_FALSE(rider->IsBooster());
  EXPECT_FALSE(rider->Shield->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(NewRaceOrRespawn, BoostedReInit, ::testing::Bool());

TEST_F(Rider, ReleaseWithoutBoosterPlaysAPooledBrakeEffect) {
  const eng::Transform* copies = world.Find("BrakeEffect")->transform();
  // The pool's copies are children of this object, so an unchanged count means that none was made.
  const int made = copies->childCount();
  Press();
  Hold(30);
  Release();
  ASSERT_TRUE(rider->curBrakeEffect);
  EXPECT_TRUE(rider->curBrakeEffect->gameObject()->activeSelf());
  EXPECT_EQ(rider->m_moto->brakePoint->position(), rider->curBrakeEffect->transform()->position());
  Idle(90);  // the half-second effect stops and goes back to its pool
  EXPECT_FALSE(rider->curBrakeEffect->gameObject()->activeSelf());
  // More brakes than the pool holds: each takes a copy that has come back, none is made.
  for (int i = 0; i < 2 * mc::RiderEffects::BrakePoolSize; ++i) {
    Press();
    Release();
    // Forty frames outlast the half-second effect, so its copy is back before the next release
    // asks for one.
    Idle(40);
  }
  EXPECT_EQ(made, copies->childCount()) << "reused from the pool";
}

// Riding through the stage's first booster pad: fast with the finger down boosts, slow does not.
TEST_F(Rider, BoosterPadBoostsOnlyAFastRiderWithTheFingerDown) {
  eng::Transform* pad = stage->transform()->Find("Boosters")->GetChild(0);
  const Vec3 at = pad->position();
  Press();
  int frames = 0;
  while (glm::length(Pos() - at) > 4.f && frames++ < 60 * 60) Hold(1);
  // If the limit stops the loop, the counter ends one above it and this fails, so a pad that was
  // never reached cannot pass unnoticed.
  ASSERT_LT(frames, 60 * 60);
  EXPECT_FALSE(rider->IsBooster());
  Hold(60);
  EXPECT_TRUE(rider->IsBooster()) << "left the pad at full speed";

  // The second ride starts over: ReInit clears the booster and the speed, and SetData puts the
  // rider back on the start with its route.
  rider->ReInit(true);
  rider->SetData(stage->StartPoint->position(), stage->GetNavPoints());
  Press();
  frames = 0;
  while (glm::length(Pos() - at) > 3.f && frames++ < 60 * 60) Hold(1);
  // The finger goes up 3 units short of the pad, so the rider is braking as it rolls on towards
  // it.
  Release();
  Idle(120);
  EXPECT_FALSE(rider->IsBooster()) << "finger up over the pad";
}

TEST_F(Rider, ReInitStartsANewRaceAtTheRouteStart) {
  // Level 4 gives 4 - 1 = 3 boxes at the start of a race.
  pm->cache.firstboxLevel = 4;
  Press();
  Hold(120);
  // Cargo from the old race, which must not show up among the start boxes.
  rider->m_moto->AddItem(mc::ItemType::Money, 2);
  rider->ReInit(true);
  Frames(1);
  EXPECT_EQ(0, rider->moveIndex);
  EXPECT_FALSE(rider->IsMove());
  EXPECT_EQ(0.f, rider->SpeedFraction());
  Vec3 start = stage->GetNavPoints().front();
  start.y = 0.f;
  EXPECT_EQ(start, Pos());
  ASSERT_EQ(3u, rider->m_moto->items.size()) << "start cargo: firstboxLevel - 1 boxes, the rest gone";
  for (auto& item : rider->m_moto->items) EXPECT_EQ(mc::ItemType::Box, item->type);
  Press();
  EXPECT_EQ(2, gameStarts) << "the new race starts on its first touch";
}

TEST_F(Rider, SkinsBuildFromTheChosenIds) {
  EXPECT_EQ("Moto_01(Clone)", rider->m_moto->gameObject()->name);
  EXPECT_EQ("Chara_01(Clone)", rider->m_moto->Character()->gameObject()->name);
  pm->cache.curMotoSkinId = 3;
  // The chosen id is stored before the event is raised. The new bike must come with the body
  // chosen earlier, since only the bike's id changed.
  pm->MotoSkinChangeEvent.Raise(3);
  Frames(2);
  ASSERT_TRUE(rider->m_moto);
  EXPECT_EQ("Moto_03(Clone)", rider->m_moto->gameObject()->name);
  EXPECT_EQ(rider->transform(), rider->m_moto->transform()->parent());
  ASSERT_TRUE(rider->m_moto->Character());
  EXPECT_EQ("Chara_01(Clone)", rider->m_moto->Character()->gameObject()->name);
  // Here only the event carries the new id; the bike stays and its body is replaced.
  pm->SkinChangeEvent.Raise(7);
  Frames(2);
  ASSERT_TRUE(rider->m_moto->Character());
  EXPECT_EQ("Chara_07(Clone)", rider->m_moto->Character()->gameObject()->name);
  EXPECT_EQ(rider->m_moto->driverPoint.get(), rider->m_moto->Character()->transform()->parent());
  // Gives the old objects one more frame to go before those left in the world are counted.
  Frames(1);
  EXPECT_EQ(1u, world.FindObjectsOfType<mc::Chara>().size()) << "the old body is gone";
  EXPECT_EQ(1u, world.FindObjectsOfType<mc::MotoScript>().size()) << "the old bike is gone";
  // The hands sit on the grips of the new bike.
  auto* body = rider->m_moto->Character();
  EXPECT_LT(glm::length(body->leftArm->position() - rider->m_moto->leftArm->position()), 1e-4f);
}

TEST_F(Rider, SkinTemplatesDiffer) {
  std::string err;
  // Puts the colours and sizes of a skin's shapes and models into one list of numbers, inactive
  // parts included, so two skins are equal only if all of these agree in the same order.
  auto colours = [&](const std::string& key) {
    const eng::SceneObject* skin = assets->TemplateNow(key, err);
    std::vector<eng::MeshRenderer*> shapes;
    skin->GetComponentsInChildren(shapes, true);
    std::vector<eng::ModelRenderer*> models;
    skin->GetComponentsInChildren(models, true);
    std::vector<float> out;
    for (auto* p : shapes) out.insert(out.end(), {p->color.r, p->color.g, p->color.b, p->size.x, p->size.y});
    for (auto* p : models) out.insert(out.end(), {p->color.r, p->color.g, p->color.b, p->scale.x, p->scale.y});
    return out;
  };
  // Compares each pair of the first four skins once, six pairs for each family.
  for (const char* family : {"Moto_0", "Chara_0"})
    for (int a = 1; a <= 4; ++a)
      for (int b = a + 1; b <= 4; ++b)
        EXPECT_NE(colours(family + std::to_string(a)), colours(family + std::to_string(b))) << family << a << b;
}

TEST_F(Rider, ReleaseAfterAnyPressPlaysTheStoppingClip) {
  // Owns the clips; the rider and its audio source hold plain pointers to them.
  std::vector<std::unique_ptr<eng::AudioClip>> clips;
  for (const char* k : {"run", "pull", "stop"}) clips.push_back(eng::AudioClip::Silent(k, 0.5f));
  // The order matters: the riding loop, then the pull-away clip, then the stopping clip.
  rider->audioClips = {clips[0].get(), clips[1].get(), clips[2].get()};
  Press();
  EXPECT_EQ("pull", rider->effectAudio->clip->key());
  // 0.75 s, longer than the half-second pull-away clip, so the loop must have taken over.
  Hold(45);
  EXPECT_EQ("run", rider->effectAudio->clip->key()) << "the pull-away clip gave way to the loop";
  EXPECT_TRUE(rider->effectAudio->loop);
  Release();
  EXPECT_EQ("stop", rider->effectAudio->clip->key());
  EXPECT_FALSE(rider->effectAudio->loop);
  // A quick press and release: the pending switch to the loop is cancelled.
  Press();
  Release();
  EXPECT_EQ("stop", rider->effectAudio->clip->key());
  // Waits past the time at which the cancelled switch would have brought the loop back.
  Idle(60);
  EXPECT_EQ("stop", rider->effectAudio->clip->key());
  // The pointers are dropped before the clips go out of scope with the test.
  rider->audioClips.clear();
  rider->effectAudio->clip = nullptr;
}

// ---- contest start -------------------------------------------------------------------------------

class ContestStart : public race_test::RaceFixture {
 protected:
  PlayerController* rider = nullptr;
  StageManager* stage = nullptr;
  // Stands for the opening camera still running; the rider asks for it through the hook, so a test
  // can change it at any time.
  bool reading = false;
  // Builds a contest stage by hand: a straight lane of 80 points one unit apart and four spawn
  // points behind its start. The root stays detached until all of it is there and only then goes
  // into the world. The rider is loaded without a stage and gets this one through SetData, before
  // ResetContest puts it in its lane.
  void SetUp() override {
    eng::SceneObject* root = world.CreateDetached("Contest_Test");
    stage = root->AddComponent<StageManager>();
    stage->curType = mc::StageType::Contest;
    eng::SceneObject* sec = world.CreateObject("Section", root->transform());
    eng::SceneObject* lane = world.CreateObject("laneData", sec->transform());
    for (int i = 0; i < 80; ++i)
      world.CreateObject("P", lane->transform())->transform()->SetLocalPosition(Vec3(0.f, 0.f, static_cast<float>(i)));
    stage->pointsObjParent.emplace_back(sec->transform());
    for (int i = 0; i < 4; ++i) {
      eng::SceneObject* s = world.CreateObject("Spawn", root->transform());
      // The spawns stand at x = -2, -1, 0 and 1, so lane 1 starts at (-1, 0, -1).
      s->transform()->SetLocalPosition(Vec3(static_cast<float>(i - 2), 0.f, -1.f));
      stage->contestPoints.emplace_back(s->transform());
    }
    world.Place(root, nullptr);
    gm->curStageData = stage;
    mc::RaceHooks::Get().contestReading = [this] { return reading; };
    rider = LoadRider(nullptr);
    ASSERT_NE(nullptr, rider);
    rider->SetData(stage);
    rider->ResetContest();
    // A reading rider ignores touches, so the tests could not start the countdown.
    rider->isReading = false;
  }
  // The hook refers to this fixture and must be gone before the fixture is.
  void TearDown() override { mc::RaceHooks::Get() = {}; }
};

TEST_F(ContestStart, LaneOneTapDoesNotStartHoldingStillCountsDown) {
  ASSERT_TRUE(rider->RaceCharaData());
  EXPECT_EQ(1, rider->RaceCharaData()->id);
  EXPECT_TRUE(rider->RaceCharaData()->isPlayer);
  EXPECT_EQ(Vec3(-1.f, 0.f, -1.f), rider->transform()->position());
  EXPECT_EQ(stage->CharaDatas()[1].get(), rider->RaceCharaData().get());
  Press();
  Release();
  Idle(10);
  EXPECT_EQ(0, gameStarts);
  EXPECT_FALSE(rider->contestStart);
  EXPECT_EQ(0.f, rider->SpeedFraction()) << "no riding before the countdown";
  reading = true;
  Press();
  Hold(20);
  EXPECT_FALSE(rider->contestStart) << "the opening camera is still running";
  reading = false;
  // The finger has been down for well over 0.1 s, so one frame after the camera ends is enough to
  // ask for the countdown.
  Hold(1);
  EXPECT_TRUE(rider->contestStart) << "held still for 0.1 s";
  // The countdown lasts 240 frames; five more get past its end.
  Hold(60 * 4 + 5);
  EXPECT_TRUE(rider->testTickIsOver);
  EXPECT_FALSE(rider->IsBooster()) << "pressed long before the end";
  EXPECT_GT(rider->SpeedFraction(), 0.f) << "rides once the countdown is over";
}

struct BoostCase {
  const char* what;
  int pressAtFrame;  // of the 240-frame countdown
  int startBoosterNum;
  bool boosted;
  // A negative value leaves the gap unchecked.
  float gap = -1;  // seconds from the press to the countdown's end, when the case is about the window's edge
};
class StartBoost : public ContestStart, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(StartBoost, PressInTheLastHalfSecond) {
  const BoostCase& c = GetParam();
  // With a start booster in hand the moment of the press does not matter: the advert case presses
  // 140 frames before the end and is still boosted.
  rider->StartBoosterNum(c.startBoosterNum);
  Press();
  // Eight frames are more than the 0.1 s of holding that asks for the countdown, which then runs
  // on with the finger up.
  Hold(8);
  ASSERT_TRUE(rider->contestStart);
  Release();
  // The countdown is 4 ticks of 1 s from the hold that asked for it.
  int frame = 0;
  for (; frame < c.pressAtFrame; ++frame) Idle(1);
  Press();
  // Stops 20 frames after the countdown should be over, so one that never ends fails at the next
  // check.
  for (; frame < 260 && !rider->testTickIsOver; ++frame) Hold(1);
  ASSERT_TRUE(rider->testTickIsOver);
  if (c.gap >= 0) {
    // The countdown began during the hold, before the frames were counted. So a press at frame 211
    // comes about 27 frames before the end, or 0.45 s, and not 29. The tolerance is less than one
    // frame.
    EXPECT_NEAR(rider->startTime - rider->pressTime, c.gap, 0.01f);
  }
  EXPECT_EQ(c.boosted, rider->IsBooster());
  Hold(10);
  EXPECT_TRUE(rider->contestStart) << "a second hold does not count down again";
}

INSTANTIATE_TEST_SUITE_P(Cases, StartBoost,
                         ::testing::Values(BoostCase{"Early", 150, 0, false}, BoostCase{"LastHalfSecond", 215, 0, true},
                                           BoostCase{"JustInsideTheHalfSecond", 211, 0, true, 0.45f},
                                           BoostCase{"JustOutsideTheHalfSecond", 205, 0, false, 0.55f},
                                           BoostCase{"AdvertStartBoost", 100, 1, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
