// Restarting a race or changing the mode on the real game: with no stage to choose, the home
// screen stays as it was instead of going under a cover that nothing would lift.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "GameBoot.h"
#include "game/config/StageLevelConfig.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/ui/UIManager.h"

namespace {

constexpr int kSecond = 60;

// A restart and a change to either mode, each finding no stage to bring in.
struct NoStageCase {
  const char* what;
  std::function<void(mc::BattleManager&)> ask;
};
void PrintTo(const NoStageCase& c, std::ostream* os) { *os << c.what; }
class NoStage : public ::testing::TestWithParam<NoStageCase> {};

TEST_P(NoStage, TheHomeScreenStaysWithoutACover) {
  using mc::PanelType;
  e2e::GameBoot game;
  ASSERT_TRUE(game.Start());
  mc::BattleManager* battle = nullptr;
  mc::UIManager* ui = nullptr;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        battle = mc::BattleManager::RawInstance();
        ui = mc::UIManager::RawInstance();
        const mc::PlayerController* rider = battle ? battle->playerControl.get() : nullptr;
        return rider && !rider->isReading && ui && !ui->IsPanelOpend(PanelType::LoadingPanel);
      },
      10 * kSecond));
  ASSERT_TRUE(ui->IsPanelOpend(PanelType::MainPanel));

  auto broken = std::make_shared<mc::StageLevelConfig>(*battle->stageConfig);
  broken->dataList.clear();
  battle->stageConfig = broken;
  eng::SceneObject* stage = battle->curStage.get();
  GetParam().ask(*battle);
  game.RunUntil([] { return false; }, 2 * kSecond);

  EXPECT_TRUE(game.logs.Contains(eng::LogLevel::Error, "BattleManager - 没有加载到场景地图"));
  EXPECT_TRUE(ui->IsPanelOpend(PanelType::MainPanel));
  EXPECT_FALSE(ui->IsPanelOpend(PanelType::MapChangePanel));
  EXPECT_EQ(battle->curStage.get(), stage);
}

INSTANTIATE_TEST_SUITE_P(
    Asks, NoStage,
    ::testing::Values(NoStageCase{"Restart", [](mc::BattleManager& b) { b.ReStartGame(); }},
                      NoStageCase{"ToContest", [](mc::BattleManager& b) { b.ChangeGameMode(mc::StageType::Contest); }},
                      NoStageCase{"ToNormal", [](mc::BattleManager& b) { b.ChangeGameMode(mc::StageType::Normal); }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
