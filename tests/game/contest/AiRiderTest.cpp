// A computer rider on a small fixture: a lane of points one unit apart, the rider's manager
// driving it, and a tagged trigger or two on the lane where a case needs one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/core/TimeManager.h"
#include "tests/game/race/RaceFixture.h"

namespace {

using mc::AIType;

class AiRider : public race_test::RaceFixture {
 protected:
  mc::AiManager* mgr = nullptr;
  mc::AiBase* ai = nullptr;
  std::shared_ptr<mc::CharaPointRegister> lane;

  // A lane along +z (points at z = 0 … length) that turns to +x after `straight` points.
  void MakeRider(int length = 200, int straight = 1000) {
    lane = std::make_shared<mc::CharaPointRegister>(0, true);
    for (int i = 0; i <= length; ++i) {
      const float z = static_cast<float>(std::min(i, straight));
      const float x = static_cast<float>(std::max(i - straight, 0));
      lane->points->push_back({x, 0.1f, z});
    }
    mgr = world.CreateObject("AiManager")->AddComponent<mc::AiManager>();
    eng::SceneObject* o = world.CreateObject("Ai", mgr->transform());
    o->AddComponent<eng::Rigidbody>()->isKinematic = true;
    ai = o->AddComponent<mc::AiBase>();
    ai->SetAiData(lane);
    mgr->ais.emplace_back(ai);
  }
  // Draws types until the wanted one comes up (every type can, above race level 1).
  void GiveType(AIType type) {
    pm->cache.RaceLevel = 2;
    for (int i = 0; i < 200 && ai->aiType != type; ++i) ai->SetAiData(lane);
    ASSERT_EQ(type, ai->aiType);
  }
  float Z() const { return ai->transform()->position().z; }
  eng::SceneObject* Trigger(const char* tag, float z) {
    eng::SceneObject* o = world.CreateObject(tag);
    o->tag = tag;
    o->transform()->SetPosition({0.f, 0.f, z});
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {4.f, 3.f, 0.5f};
    box->center = {0.f, 1.5f, 0.f};
    return o;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

TEST_F(AiRider, MadeWithABikeOnItsLaneAndWaitsForTheStart) {
  MakeRider();
  ASSERT_TRUE(ai->moto) << "a rider needs a motorbike";
  EXPECT_EQ(ai->transform(), ai->moto->transform()->parent());
  EXPECT_EQ(lane, ai->moto->charaData);
  EXPECT_FALSE(lane->isPlayer);
  EXPECT_FALSE(lane->name.empty()) << "a nickname from the name table";
  Seconds(1.f);
  EXPECT_FLOAT_EQ(0.f, Z()) << "nobody rides before the countdown ends";
}

// The full speed of each type, as ridden: ten units a second short of the ramp's first second.
struct SpeedCase {
  AIType type;
  float speed;
};
class AiSpeed : public AiRider, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AiSpeed, RidesAtItsTypesSpeedAfterTheRamp) {
  MakeRider(400);
  GiveType(GetParam().type);
  mgr->isStart = true;
  Seconds(1.f);
  // The ramp is linear: half the full speed on average over its second.
  EXPECT_NEAR(GetParam().speed * 0.5f, Z(), GetParam().speed * 0.06f);
  const float z0 = Z();
  Seconds(2.f);
  EXPECT_NEAR(GetParam().speed * 2.f, Z() - z0, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Types, AiSpeed,
                         ::testing::Values(SpeedCase{AIType::easy, 16.f}, SpeedCase{AIType::normal, 20.f},
                                           SpeedCase{AIType::hard, 25.f}, SpeedCase{AIType::veryhard, 30.f}));

// The riders keep the game clock: slow motion slows them by its share, as it slows the player.
TEST_F(AiRider, SlowMotionSlowsTheRiderByItsShare) {
  MakeRider(400);
  GiveType(AIType::normal);
  mgr->isStart = true;
  Seconds(1.f);  // through the ramp
  mc::TimeManager* clock = mc::TimeManager::Instance();
  for (float logic : {1.f, 0.5f, 0.25f}) {
    SCOPED_TRACE(logic);
    clock->SetLogicTimeScale(logic);
    const float z0 = Z();
    Seconds(1.f);
    EXPECT_NEAR(20.f * logic, Z() - z0, 0.3f);
  }
  clock->SetLogicTimeScale(1.f);
}

TEST_F(AiRider, SpeedShareOfEachTypeAndOfAnUnknownOne) {
  const std::pair<int, float> table[] = {{0, 0.8f}, {1, 1.f}, {2, 1.25f}, {3, 1.5f}, {4, 1.f}, {-1, 1.f}};
  for (auto [type, share] : table) EXPECT_FLOAT_EQ(share, mc::AiBase::GetSpeed(type)) << "type " << type;
}

TEST_F(AiRider, TheFirstRaceLevelMeetsOnlyTheTwoEasierTypes) {
  MakeRider();
  for (int level : {1, 2}) {
    pm->cache.RaceLevel = level;
    std::set<AIType> seen;
    std::set<float> speeds;
    for (int i = 0; i < 200; ++i) {
      ai->SetAiData(lane);
      seen.insert(ai->aiType);
      speeds.insert(ai->moveSpeed);
    }
    if (level == 1) {
      EXPECT_EQ((std::set<AIType>{AIType::easy, AIType::normal}), seen);
      EXPECT_EQ((std::set<float>{16.f, 20.f}), speeds);
    } else {
      EXPECT_EQ(4u, seen.size());
      EXPECT_EQ((std::set<float>{16.f, 20.f, 25.f, 30.f}), speeds);
    }
  }
}

TEST_F(AiRider, ContentScalesTheSpeedsToItsRoads) {
  MakeRider();
  ai->speedScale = 0.5f;
  GiveType(AIType::hard);
  EXPECT_FLOAT_EQ(12.5f, ai->moveSpeed);
}

TEST_F(AiRider, FollowsItsLaneRoundABendAndStopsAtItsEnd) {
  MakeRider(60, 30);
  GiveType(AIType::normal);
  mgr->isStart = true;
  int lastIndex = ai->moveIndex;
  float worst = 0.f;
  for (int f = 0; f < 6 * 60; ++f) {
    Frames(1);
    const eng::Vec3 p = ai->transform()->position();
    // Off the lane by no more than the corner it cuts reaching two points ahead.
    const float off = p.z < 29.f ? std::abs(p.x) : (p.x > 1.f ? std::abs(p.z - 30.f) : 2.f);
    worst = std::max(worst, std::min(off, 2.f));
    EXPECT_GE(ai->moveIndex, lastIndex) << "the target only moves on";
    EXPECT_LE(ai->moveIndex - lastIndex, 2) << "one jump of two points at a time";
    lastIndex = ai->moveIndex;
  }
  EXPECT_LT(worst, 1.5f);
  EXPECT_EQ(60, ai->moveIndex) << "the target stays the last point";
  EXPECT_NEAR(30.f, ai->transform()->position().x, 0.01f) << "parked on the last point, not past it";
  EXPECT_NEAR(30.f, Z(), 0.01f);
}

TEST_F(AiRider, AnObstacleHaltsItHalfASecondThenTheRampStartsAgain) {
  MakeRider(400);
  GiveType(AIType::normal);
  eng::SceneObject* pipe = Trigger("Obstacle", 30.f);
  int hits = 0;
  struct Hit : eng::Component {};
  pipe->AddComponent<Hit>()->OnMessage("Collider", [&hits](const std::any&) { ++hits; });
  mgr->isStart = true;
  ASSERT_TRUE(FramesUntil([&] { return ai->stop; }, 5 * 60)) << "rode through the obstacle";
  EXPECT_EQ(1, hits) << "the obstacle hears of it";
  EXPECT_FALSE(pipe->GetComponent<eng::BoxCollider>()->enabled()) << "one contact only";
  const float at = Z();
  Seconds(0.45f);
  EXPECT_TRUE(ai->stop);
  EXPECT_FLOAT_EQ(at, Z()) << "standing still";
  Seconds(0.1f);
  EXPECT_FALSE(ai->stop);
  // From zero again: a quarter second into the ramp it rides at a quarter of its speed.
  const float z0 = Z();
  Seconds(0.25f);
  EXPECT_NEAR(20.f * 0.25f * 0.25f * 0.5f, Z() - z0, 0.4f);
  Seconds(1.f);
  const float z1 = Z();
  Seconds(1.f);
  EXPECT_NEAR(20.f, Z() - z1, 0.3f) << "full speed again";
}

// Killed heading for nav point k, the rider comes back 2 s later at point k - 15 (the lane's
// start when k < 15) and heads on from there.
struct DeathCase {
  float enemyZ;
};
class AiDeath : public AiRider, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(AiDeath, DiesOnAnEnemyAndComesBackFifteenPointsBehind) {
  MakeRider(400);
  GiveType(AIType::normal);
  Trigger("Enemy", GetParam().enemyZ);
  mgr->isStart = true;
  ASSERT_TRUE(FramesUntil([&] { return !ai->life; }, 10 * 60)) << "rode through the enemy";
  const int heading = ai->moveIndex;
  const int back = std::max(heading - 15, 0);
  EXPECT_EQ(back, ai->saveIndex);
  EXPECT_FALSE(ai->moto->_rigid->isKinematic) << "the bike is thrown";
  const float at = Z();
  Seconds(1.9f);
  EXPECT_FALSE(ai->life);
  EXPECT_FLOAT_EQ(at, Z());
  ASSERT_TRUE(FramesUntil([&] { return ai->life; }, 12));
  // The revive keeps the ramp where it was: the rider sets off at once.
  EXPECT_NEAR(static_cast<float>(back), Z(), 0.5f) << "revived at the save point";
  EXPECT_TRUE(ai->moto->_rigid->isKinematic) << "the bike is set up again";
  Seconds(1.f);
  EXPECT_GT(Z(), static_cast<float>(back) + 5.f) << "and rides on";
}

INSTANTIATE_TEST_SUITE_P(Where, AiDeath, ::testing::Values(DeathCase{40.f}, DeathCase{8.f}));

TEST_F(AiRider, ClearingTheRidersCancelsAPendingRevive) {
  MakeRider(400);
  ai->Death();
  ASSERT_TRUE(ai->_reviveTimer.Pending());
  eng::Ref<mc::AiBase> gone(ai);
  mgr->ClearAis();
  Seconds(3.f);
  EXPECT_FALSE(gone) << "destroyed";
  EXPECT_TRUE(mgr->ais.empty());
}

}  // namespace
