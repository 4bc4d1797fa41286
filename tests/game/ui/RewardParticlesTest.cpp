// Reward particles, on which the screens pay out: after the wait the particles leave in groups, land on the
// target, and the arrival callback runs once with the effect already switched off; a burst without particles
// and an effect without a particle system never call back.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/ui/EffParticleController.h"
#include "game/ui/EffParticleMove.h"
#include "tests/support/LogCapture.h"

namespace ui_test {
namespace {

using mc::PanelType;

class RewardParticles : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::LogCapture logs;
  eng::World world;
  eng::SceneObject* target = world.CreateObject("MoneyIcon");
  std::vector<bool> activeAtCallback;

  // An effect of `count` particles that stay where they are born until they are pulled.
  mc::EffParticleMove* MakeEffect(int count, bool withSystem = true) {
    target->transform()->SetPosition({10.f, 4.f, 0.f});
    eng::SceneObject* o = world.CreateObject("Coins");
    o->SetActive(false);
    mc::EffParticleMove* eff = nullptr;
    if (withSystem) {
      auto* ps = o->AddComponent<eng::ParticleSystem>();
      ps->main.looping = false;
      ps->main.duration = 1;
      ps->main.startSpeed = eng::MinMaxFloat{0.f};
      ps->main.startLifetime = eng::MinMaxFloat{0.8f};  // shorter than the flights: landing keeps them alive
      ps->main.maxParticles = 32;
      ps->main.simulationSpace = eng::SimulationSpace::World;
      ps->main.playOnAwake = false;
      ps->emission.rateOverTime = 0;
      if (count > 0) ps->emission.bursts = {eng::ParticleBurst{0.f, count, 1, 0.01f}};
      eff = o->AddComponent<mc::EffParticleMove>();
      eff->pSystem = ps;
    } else {
      eff = o->AddComponent<mc::EffParticleMove>();
    }
    eff->target = target->transform();
    eff->moveTime = 0.5f;
    eff->eachCount = 5;
    eff->eachDelay = 0.1f;
    o->SetActive(true);
    return eff;
  }
  std::function<void(mc::EffParticleMove*)> Record() {
    return [this](mc::EffParticleMove* e) { activeAtCallback.push_back(e->gameObject()->activeSelf()); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
};

TEST_F(RewardParticles, GroupsLeaveInTurnLandOnTheTargetAndTheCallbackRunsOnce) {
  mc::EffParticleMove* eff = MakeEffect(12);
  eff->RePlay({0.f, 0.f}, Record());
  int frame = 0;
  for (; frame < 120 && !eff->Collected(); ++frame) Frames(1);
  ASSERT_TRUE(eff->Collected());
  EXPECT_NEAR(frame / 60.0, 0.5, 2.5 / 60) << "collected after the half-second wait";
  ASSERT_EQ(eff->Flight().Count(), 12);
  EXPECT_FLOAT_EQ(eff->Flight().Time(4), 0.f) << "the first five leave at once";
  EXPECT_FLOAT_EQ(eff->Flight().Time(5), -0.1f) << "the next five 0.1 s later";
  EXPECT_FLOAT_EQ(eff->Flight().Time(11), -0.2f);

  // Just after the first group's flight, its particles sit on the target.
  Frames(32);
  std::vector<eng::Particle> live;
  ASSERT_GT(eff->pSystem->GetParticles(live), 0);
  EXPECT_LT(glm::distance(live[0].position, target->transform()->position()), 1e-3f);
  EXPECT_GT(glm::distance(live[11].position, target->transform()->position()), 0.1f)
      << "the last group is still flying";

  int more = 0;
  for (; more < 120 && activeAtCallback.empty(); ++more) Frames(1);
  ASSERT_EQ(activeAtCallback.size(), 1u);
  EXPECT_FALSE(activeAtCallback[0]) << "switched off before the callback";
  // 0.2 s for the last group to leave, a frame to take its start, 0.5 s of flight.
  EXPECT_NEAR((frame + 32 + more) / 60.0, 0.5 + 0.2 + 0.5, 3.5 / 60);
  Frames(60);
  EXPECT_EQ(activeAtCallback.size(), 1u);
}

// The end point is the target's world position taken once more through its parent's transform,
// so a target under a moved or scaled parent draws the coins past it.
struct EndPointCase {
  const char* what;
  bool parented;
  eng::Vec3 parentPos;
  float parentScale;
  eng::Vec3 end;
};
class RewardEndPoint : public RewardParticles, public ::testing::WithParamInterface<EndPointCase> {};

TEST_P(RewardEndPoint, GoesThroughTheTargetsParent) {
  const EndPointCase& c = GetParam();
  if (c.parented) {
    eng::SceneObject* parent = world.CreateObject("Counter");
    parent->transform()->SetPosition(c.parentPos);
    parent->transform()->SetLocalScale(eng::Vec3(c.parentScale));
    target->transform()->SetParent(parent->transform());
  }
  mc::EffParticleMove* eff = MakeEffect(3);  // the target sits at (10, 4, 0) in the world
  EXPECT_LT(glm::distance(eff->EndPos(), c.end), 1e-4f);
  eff->RePlay({0.f, 0.f}, Record());
  Frames(80);
  std::vector<eng::Particle> live;
  ASSERT_GT(eff->pSystem->GetParticles(live), 0);
  EXPECT_LT(glm::distance(live[0].position, c.end), 1e-3f) << "landed";
}

INSTANTIATE_TEST_SUITE_P(
    Parents, RewardEndPoint,
    ::testing::Values(EndPointCase{"None", false, {}, 1.f, {10.f, 4.f, 0.f}},
                      EndPointCase{"Moved", true, {2.f, 0.f, 0.f}, 1.f, {12.f, 4.f, 0.f}},
                      EndPointCase{"Scaled", true, {0.f, 0.f, 0.f}, 2.f, {20.f, 8.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RewardParticles, ASecondReplayReplacesTheCallback) {
  mc::EffParticleMove* eff = MakeEffect(6);
  int first = 0;
  eff->RePlay({0.f, 0.f}, [&](mc::EffParticleMove*) { ++first; });
  Frames(20);
  eff->RePlay({0.f, 0.f}, Record());
  Frames(150);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(activeAtCallback.size(), 1u);
}

TEST_F(RewardParticles, NothingToPullOrNoSystemMeansNoCallback) {
  mc::EffParticleMove* empty = MakeEffect(0);
  empty->RePlay({0.f, 0.f}, Record());
  Frames(60);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "collect particles count is zero!"));
  EXPECT_FALSE(empty->gameObject()->activeSelf());

  mc::EffParticleMove* broken = MakeEffect(5, false);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "ParticleSystem can not null!!!"));
  EXPECT_FALSE(broken->gameObject()->activeSelf());
  EXPECT_TRUE(activeAtCallback.empty());
}

// The self-starting kind flies to a panel found by type, and only when that panel exists.
TEST_F(UiFixture, ASelfStartingEffectFliesToItsPanelAndSwitchesItselfOff) {
  Preload({PanelType::AsyncMaskPanel, PanelType::SkinPanel}, mc::SceneType::Main);
  auto make = [&](mc::PanelType panel) {
    eng::SceneObject* o = world.CreateObject("Stars");
    o->SetActive(false);
    auto* ps = o->AddComponent<eng::ParticleSystem>();
    ps->main.looping = false;
    ps->main.startSpeed = eng::MinMaxFloat{0.f};
    ps->main.maxParticles = 16;
    ps->main.simulationSpace = eng::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {eng::ParticleBurst{0.f, 8, 1, 0.01f}};
    auto* eff = o->AddComponent<mc::EffParticleController>();
    eff->pSystem = ps;
    eff->tragetType = panel;
    o->SetActive(true);
    return eff;
  };
  mc::EffParticleController* lost = make(PanelType::DebugPanel);
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "panel DebugPanel not found !!"));
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "ParticleSystem can not null!!!"));
  EXPECT_FALSE(lost->gameObject()->activeSelf());

  ui->GetPanel(PanelType::SkinPanel)->transform()->SetPosition({3.f, -2.f, 0.f});
  mc::EffParticleController* eff = make(PanelType::SkinPanel);
  EXPECT_EQ(eff->EndPos(), eng::Vec3(3.f, -2.f, 0.f));
  ASSERT_TRUE(FramesUntil([&] { return eff->Collected(); }, 60));
  Frames(1);
  std::vector<eng::Particle> live;
  ASSERT_EQ(eff->pSystem->GetParticles(live), 8);
  EXPECT_TRUE(FramesUntil([&] { return !eff->gameObject()->activeSelf(); }, 120))
      << "off once all have landed";
}

}  // namespace
}  // namespace ui_test
