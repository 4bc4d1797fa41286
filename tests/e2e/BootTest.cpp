// Start-up on the real assets: from a clean data directory to the start of the level "Main",
// with the level events in their documented order.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "game/core/FrameRate.h"
#include "game/core/GameInitialize.h"
#include "game/core/GameManager.h"
#include "game/core/GameUpdate.h"
#include "game/core/LevelManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/HUDTextBar.h"
#include "game/ui/UIManager.h"

TEST(Boot, CleanStartReachesTheStartOfMainWithEventsInOrder) {
  e2e::GameBoot game;
  ASSERT_TRUE(game.Start());
  std::vector<std::string> events;
  mc::LevelManager* lm = mc::LevelManager::RawInstance();
  ASSERT_NE(lm, nullptr) << "the boot scene holds the level manager";
  const auto frame = [&] { return std::to_string(game.world.time().frameCount); };
  lm->StartLoadingNewLevelEvent.Subscribe(
      &events, [&](const std::string& n) { events.push_back("StartLoading " + n + "@" + frame()); });
  lm->LevelLoadedEvent.Subscribe(&events, [&] { events.push_back("Loaded@" + frame()); });
  lm->LevelPreStartEvent.Subscribe(&events, [&] { events.push_back("PreStart@" + frame()); });
  lm->LevelStartEvent.Subscribe(&events, [&] { events.push_back("Start@" + frame()); });
  std::vector<mc::GameUpdate::UpdateState> states;
  mc::GameUpdate::RawInstance()->UpdateStateChangedEvent.Subscribe(
      &states, [&](mc::GameUpdate::UpdateState s) { states.push_back(s); });

  ASSERT_TRUE(game.RunUntil([&] { return lm->LevelIsStart(); }, 600)) << "Main never started";
  EXPECT_TRUE(game.logs.Contains("Game Initialize Pre loading finish!!!!"));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].rfind("StartLoading Main@", 0), 0u);
  EXPECT_EQ(events[1].rfind("Loaded@", 0), 0u);
  EXPECT_EQ(events[2].rfind("PreStart@", 0), 0u);
  EXPECT_EQ(events[3].rfind("Start@", 0), 0u);
  EXPECT_EQ(lm->CurLevel, "Main");
  // The progress record was initialised from defaults before Main opened.
  auto* pm = mc::GameManager::Instance()->GetManager<mc::PlayerManager>();
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(pm->Player().Level, 1);
  EXPECT_EQ(mc::GameManager::Instance()->curLevelName, "Main");
  for (const auto& l : game.logs.Lines()) EXPECT_EQ(l.text.find("has no component type"), std::string::npos) << l.text;
  // The world labels over the race are pooled on the level that shows them.
  mc::HUDTextBar* labels = mc::HUDTextBar::RawInstance();
  ASSERT_NE(labels, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return labels->hudPool != nullptr; }, 60)) << "no label pool on Main";
  EXPECT_EQ(labels->hudPool->FreeCount(), static_cast<size_t>(mc::HUDTextBar::POOL_SIZE));
}

// The boot makes the UI root among its start-up templates: the panels of scene All are there before Main
// is asked for, those of Main before it starts, and the loading panel covers that first load and goes.
TEST(Boot, TheLoadingCoverHidesTheFirstLevelLoadAndGoes) {
  using mc::PanelType;
  e2e::GameBoot game;
  ASSERT_TRUE(game.Start());
  mc::LevelManager* lm = mc::LevelManager::RawInstance();
  ASSERT_NE(lm, nullptr);
  mc::UIManager* ui = nullptr;
  ASSERT_TRUE(game.RunUntil([&] { return (ui = mc::UIManager::RawInstance()) != nullptr; }, 60))
      << "the boot made no UI root";
  bool coveredAtStart = false, readyAtStart = false;
  // The loading panel subscribes to the start of the load after this test does, so it is looked at once
  // the scene is in.
  lm->LevelLoadedEvent.Subscribe(&game, [&] {
    mc::OpenClosePanel* loading = ui->GetPanel(PanelType::LoadingPanel);
    coveredAtStart = loading && loading->IsOpen;
  });
  lm->LevelStartEvent.Subscribe(&game,
                                [&] { readyAtStart = ui->GetPanel(PanelType::MapChangePanel) != nullptr; });
  ASSERT_TRUE(game.RunUntil([&] { return lm->LevelIsStart(); }, 900)) << "Main never started";
  EXPECT_TRUE(coveredAtStart) << "the loading panel opens with the load of Main";
  EXPECT_TRUE(readyAtStart) << "the panels of scene Main exist when it starts";
  EXPECT_EQ(ui->CurUISceneType(), mc::SceneType::Main);
  for (PanelType t :
       {PanelType::AsyncMaskPanel, PanelType::LoadingPanel, PanelType::AlertPanel, PanelType::MainPanel})
    EXPECT_NE(ui->GetPanel(t), nullptr) << mc::ToString(t);
  EXPECT_TRUE(game.RunUntil([&] { return !ui->GetPanel(PanelType::LoadingPanel)->IsOpen; }, 300))
      << "the cover goes once Main has started";
  EXPECT_FALSE(ui->GetPanel(PanelType::AsyncMaskPanel)->IsOpen);
  for (const auto& l : game.logs.Lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
}

// The shipped boot scene keeps the screen clean; the frame rate shows only when the executable
// is started with --show-fps.
TEST(Boot, TheFrameRateShowsOnlyWhenAskedFor) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "--show-fps" : "default");
    mc::GameInitialize::ShowFrameRequested() = asked;
    e2e::GameBoot game;
    ASSERT_TRUE(game.Start());
    game.RunUntil([] { return false; }, 5);
    EXPECT_EQ(game.world.FindObjectOfType<mc::FrameRate>(true) != nullptr, asked);
    mc::GameInitialize::ShowFrameRequested() = false;
  }
}
