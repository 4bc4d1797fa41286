// Restarting a race on the real game: with no stage to choose, the home screen stays as it was
// instead of going under a cover that nothing would lift.
#include <gtest/gtest.h>

#include <memory>

#include "GameBoot.h"
#include "game/config/StageLevelConfig.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/ui/UIManager.h"

namespace {

constexpr int kSecond = 60;

TEST(Restart, WithNoStageToChooseTheHomeScreenStays) {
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
  battle->ReStartGame();
  game.RunUntil([] { return false; }, 2 * kSecond);

  EXPECT_TRUE(game.logs.Contains(eng::LogLevel::Error, "BattleManager - 没有加载到场景地图"));
  EXPECT_TRUE(ui->IsPanelOpend(PanelType::MainPanel));
  EXPECT_FALSE(ui->IsPanelOpend(PanelType::MapChangePanel));
  EXPECT_EQ(battle->curStage.get(), stage);
}

}  // namespace
