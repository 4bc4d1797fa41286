// The content update's status panel in the real boot scene: it follows the one updater through
// its states and goes with the boot scene once "Main" has loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "game/core/GameUpdate.h"
#include "game/core/LevelManager.h"
#include "game/ui/GameUpdatePanel.h"

TEST(UpdatePanel, TheBootSceneShowsTheUpdateStatesUntilMain) {
  e2e::GameBoot game;
  ASSERT_TRUE(game.Start());
  mc::GameUpdatePanel* panel = game.world.FindObjectOfType<mc::GameUpdatePanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->stateLabel);
  eng::Ref<mc::GameUpdatePanel> alive(panel);
  std::vector<std::string> shown{panel->stateLabel->text};  // the boot frame has started the update
  mc::GameUpdate::RawInstance()->UpdateStateChangedEvent.Subscribe(
      &shown, [&](mc::GameUpdate::UpdateState) { shown.push_back(alive ? alive->stateLabel->text : "?"); });
  mc::LevelManager* lm = mc::LevelManager::RawInstance();
  ASSERT_TRUE(game.RunUntil([&] { return lm && lm->LevelIsStart(); }, 600));
  EXPECT_EQ(shown, (std::vector<std::string>{"初始化中...", "版本对比中...", "版本更新完成"}))
      << "the panel listens to the updater that runs, not to one of its own";
  EXPECT_FALSE(alive) << "gone with the boot scene";
}
