// The autoplay player on the screens a long run seldom shows: the revive offered after a crash,
// the offline bonus at start-up and the free skin offered when its progress is full. Each is
// answered as a player who never watches a video answers it, and the game goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "GameBoot.h"
#include "app/AutoplayPlayer.h"
#include "game/core/GameManager.h"
#include "game/host/DesktopHost.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerManager.h"
#include "game/save/PlayerSaveData.h"
#include "game/screens/GameStepPanel.h"
#include "game/screens/HomePanel.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/PlayerView.h"

namespace {

using e2e::Visible;

class AutoplayScreens : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::unique_ptr<e2e::GameBoot> game;
  app::AutoplayPlayer player;
  int videoFrames = 0;

  void Boot() {
    game = std::make_unique<e2e::GameBoot>(dir.Str());
    game->runtime.drawScene = false;  // nothing is drawn: the scene view skips building frames
    ASSERT_TRUE(game->Start());
  }
  // The autoplay player plays until done() or `seconds` of game frames have passed.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      game->runtime.fingerOverride = player.Next(game->world);
      game->Frame();
      if (game->runtime.host->Overlay().videoPlaying) ++videoFrames;
    }
    return done();
  }
  static mc::HomePanel* Home() {
    mc::UIManager* ui = mc::UIManager::RawInstance();
    mc::OpenClosePanel* main = ui ? ui->GetPanel(mc::PanelType::MainPanel) : nullptr;
    return main ? main->GetComponent<mc::HomePanel>() : nullptr;
  }
  static bool IsOpen(const eng::Ref<mc::OpenClosePanel>& p) { return p && p->IsOpen; }
  static const mc::PlayerSaveData& Save() {
    return mc::GameManager::Instance()->GetManager<mc::PlayerManager>()->Player();
  }
  static mc::PlayerSaveData Record(int level) {
    mc::PlayerSaveData r = mc::PlayerSaveData::FirstStart();
    r.Level = level;
    r.StageLevel = level - 1;
    r.BonusStage = r.StageLevel % 5;
    return r;
  }
  // Runs until a stage other than `stage` has come in.
  // The stage is a copy of the Ref, which reads null once the stage is gone: the next stage may
  // be made at the address the last one had, and a plain pointer would then miss the change.
  bool UntilTheNextStage(eng::Ref<eng::SceneObject> stage, const std::function<void()>& watch, double seconds) {
    return PlayUntil(
        [&] {
          watch();
          mc::BattleManager* b = mc::BattleManager::RawInstance();
          return b && b->curStage && (!stage || b->curStage.get() != stage.get());
        },
        seconds);
  }
};

TEST_F(AutoplayScreens, TheReviveIsDeclinedAndTheLostRaceRestarts) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  mc::BattleManager* battle = nullptr;
  mc::PlayerController* rider = nullptr;
  ASSERT_TRUE(PlayUntil(
      [&] {
        battle = mc::BattleManager::RawInstance();
        rider = battle ? battle->playerControl.get() : nullptr;
        return rider && rider->isMove && rider->moveIndex > 20;
      },
      30))
      << "the race did not start";
  int overs = 0;
  double lostAt = 0;
  battle->GameOverEvent.Subscribe(this, [&] {
    ++overs;
    lostAt = game->world.time().time;
  });
  rider->freeReviveNum = 0;  // this crash is the one that offers the revive
  rider->Death();
  double offeredAt = -1;
  ASSERT_TRUE(UntilTheNextStage(
      battle->curStage,
      [&] {
        mc::HomePanel* home = Home();
        auto* hud = home && home->GamePanel ? home->GamePanel->GetComponent<mc::GameStepPanel>() : nullptr;
        if (offeredAt < 0 && hud && Visible(hud->revivePanel.get())) offeredAt = game->world.time().time;
      },
      60))
      << "the lost race was not restarted";
  battle->GameOverEvent.Unsubscribe(this);
  ASSERT_GE(offeredAt, 0) << "no revive offer";
  EXPECT_EQ(overs, 1);
  EXPECT_LT(lostAt - offeredAt, mc::GameStepPanel::adsTime / 2) << "declined, not left to run out";
  EXPECT_EQ(Save().Level, 1) << "a lost race keeps the level";
  EXPECT_EQ(videoFrames, 0);
}

TEST_F(AutoplayScreens, TheOfflineBonusIsTakenWithoutAVideo) {
  mc::PlayerSaveData r = Record(3);
  r.Moneys = 100;
  ASSERT_TRUE(e2e::WriteSave(dir.Str(), r, std::chrono::hours(10)));
  ASSERT_NO_FATAL_FAILURE(Boot());
  bool opened = false;
  ASSERT_TRUE(PlayUntil(
      [&] {
        mc::HomePanel* home = Home();
        opened = opened || (home && IsOpen(home->OfflinePanel));
        return opened && !IsOpen(home->OfflinePanel);
      },
      20))
      << (opened ? "the offline bonus stayed open" : "no offline bonus");
  EXPECT_EQ(Save().Moneys, 100 + 250) << "ten hours away pay 250";
  EXPECT_EQ(videoFrames, 0);
}

TEST_F(AutoplayScreens, TheFreeSkinIsDeclinedAndThePayoutStillComes) {
  mc::PlayerSaveData r = Record(2);
  r.curFreeSkinProgress = r.curFreeMotoSkinProgress = 0.8f;  // the next win fills either kind
  ASSERT_TRUE(e2e::WriteSave(dir.Str(), r));
  ASSERT_NO_FATAL_FAILURE(Boot());
  mc::BattleManager* battle = nullptr;
  ASSERT_TRUE(PlayUntil([&] { return (battle = mc::BattleManager::RawInstance()) && battle->curStage; }, 10));
  bool offered = false;
  ASSERT_TRUE(UntilTheNextStage(
      battle->curStage,
      [&] {
        mc::HomePanel* home = Home();
        offered = offered || (home && IsOpen(home->SkinResultPanel));
      },
      150))
      << "the next stage did not come";
  EXPECT_TRUE(offered) << "no skin offer";
  EXPECT_EQ(Save().Level, 3);
  EXPECT_GT(Save().Moneys, 0) << "the plain payout";
  int open = 0;
  for (const auto& s : Save().SkinDataList) open += s.open ? 1 : 0;
  for (const auto& s : Save().MotoSkinDataList) open += s.open ? 1 : 0;
  EXPECT_EQ(open, 2) << "the offered skin is a video's";
  EXPECT_EQ(videoFrames, 0);
}

}  // namespace
