// A whole normal race on the real assets, played as a player would: a held finger rides the first
// stage, the bike picks up boxes and hands them in, the money climbs the finish steps, the result
// screen pays out on "no thanks", the next level loads behind the map-change cover and the save
// file on disk holds the new money and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "tests/e2e/PlayerView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio_fx/AudioSourceManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/race/BattleManager.h"
#include "game/race/MotoScript.h"
#include "game/race/PlayerController.h"
#include "game/race/ResultManager.h"
#include "game/save/CacheResource.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/screens/MoveTips.h"
#include "game/screens/ResultPanel.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"

namespace {

using e2e::BoxesOnBike;
using e2e::SavedRecord;
using e2e::Tap;
using e2e::Visible;

constexpr int kSecond = 60;

mc::PlayerManager* Player() { return mc::GameManager::Instance()->GetManager<mc::PlayerManager>(); }

}  // namespace

TEST(NormalRace, FirstTouchToPayoutAndTheNextLevelOnDisk) {
  e2e::GameBoot game;
  ASSERT_TRUE(game.Start());
  // The first stage of the scene waits for its touch once the main panel has released the rider.
  mc::BattleManager* battle = nullptr;
  mc::PlayerController* rider = nullptr;
  ASSERT_TRUE(e2e::WaitForFirstTouch(game, battle, rider, 10 * kSecond))
      << "no stage waiting for the first touch";
  // A Ref, which reads null once the stage is gone: the next may be made at the same address.
  const eng::Ref<eng::SceneObject> firstStage = battle->curStage;
  ASSERT_NE(firstStage.get(), nullptr);
  const int startMoney = Player()->Player().Moneys;
  ASSERT_EQ(Player()->Player().Level, 1);

  int starts = 0, finishes = 0, overs = 0, deliveries = 0, mostBoxes = 0;
  battle->GameStartEvent.Subscribe(&starts, [&](mc::StageType) { ++starts; });
  battle->GameFinishEvent.Subscribe(&finishes, [&] { ++finishes; });
  battle->GameOverEvent.Subscribe(&overs, [&] { ++overs; });
  auto* steps = mc::GameManager::Instance()->GetManager<mc::HomePanelManager>();
  ASSERT_NE(steps, nullptr);
  steps->StepStateChangeEvent.Subscribe(&deliveries, [&](mc::StepState, int) { ++deliveries; });

  // The player touches once the loading cover has gone; a touch on the cover belongs to the UI.
  mc::UIManager* ui = mc::UIManager::RawInstance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return !ui->IsPanelOpend(mc::PanelType::LoadingPanel); }, 10 * kSecond));
  game.RunUntil([] { return false; }, kSecond / 2);

  // The swipe tip shows while the stage waits for its first touch, and the finger reaches it.
  auto tip = [&]() -> mc::MoveTips* {
    mc::OpenClosePanel* p = ui->GetPanel(mc::PanelType::MoveTipsPanel);
    return p && p->IsOpen ? p->GetComponent<mc::MoveTips>() : nullptr;
  };
  ASSERT_TRUE(game.RunUntil([&] { return tip() != nullptr; }, 2 * kSecond)) << "no swipe tip before the first touch";

  // Hold to ride until the race is decided; 70 s of riding is the longest a stage is made for.
  game.Press();
  game.Frame();
  EXPECT_TRUE(tip() && tip()->Touching()) << "the tip does not see the finger";
  const bool decided = game.RunUntil(
      [&] {
        mostBoxes = std::max(mostBoxes, BoxesOnBike(rider));
        return finishes + overs > 0;
      },
      90 * kSecond);
  game.Release();
  EXPECT_TRUE(game.RunUntil([&] { return tip() == nullptr; }, kSecond)) << "the tip outlives the race";
  ASSERT_TRUE(decided) << "the race never ended: " << starts << " starts, rider at nav point "
                       << rider->moveIndex << " of " << rider->navPoints.size();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(overs, 0) << "a clean ride must not lose";
  ASSERT_EQ(finishes, 1);
  EXPECT_GT(mostBoxes, 0) << "no box was picked up";
  EXPECT_GT(deliveries, 0) << "no delivery was graded";
  // The race's sounds reach the sound manager, which keeps every clip it has played.
  auto* audio = mc::AudioSourceManager::RawInstance();
  ASSERT_NE(audio, nullptr);
  for (const char* heard : {"ChestOpen", "Cash Register"})
    EXPECT_EQ(audio->audioCache.count(heard), 1u) << heard << " was never played";
  auto* result = mc::GameManager::Instance()->GetManager<mc::ResultManager>();
  ASSERT_NE(result, nullptr);
  const int normalBonus = result->normalBonus;
  EXPECT_GT(normalBonus, 0) << "the money climbed no step";

  // The result screen opens in its win view.
  mc::ResultPanel* panel = nullptr;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        for (mc::ResultPanel* p : game.world.FindObjectsOfType<mc::ResultPanel>(false))
          if (p->gameObject()->activeInHierarchy() && p->WinNode && p->WinNode->activeInHierarchy())
            panel = p;
        return panel != nullptr;
      },
      5 * kSecond))
      << "the result screen did not open in its win view";

  // "No thanks" shows after its delay; tapping it pays bonusMoney once the coins have flown.
  ASSERT_TRUE(game.RunUntil(
      [&] { return panel->noThanksBtn && panel->noThanksBtn->gameObject()->activeInHierarchy(); },
      4 * kSecond));
  const int bonusMoney = mc::ResultPanel::BonusMoney(normalBonus, Player()->Player().bonusPlusLevel);
  bool mapCoverSeen = false;
  Tap(game, panel->noThanksBtn->gameObject());
  ASSERT_TRUE(game.RunUntil(
      [&] {
        mapCoverSeen = mapCoverSeen || ui->IsPanelOpend(mc::PanelType::MapChangePanel);
        return Player()->Player().Level == 2 && battle->curStage && battle->curStage.get() != firstStage.get() &&
               battle->GameReading();
      },
      10 * kSecond))
      << "the next stage never became ready";
  EXPECT_EQ(Player()->Player().Moneys, startMoney + bonusMoney);
  EXPECT_TRUE(mapCoverSeen) << "the stage swap was not covered";

  // The save on disk holds what the player now has.
  game.world.SendQuit();
  const nlohmann::json saved = SavedRecord();
  ASSERT_FALSE(saved.is_null()) << "no readable progress record on disk";
  EXPECT_EQ(saved.value("Moneys", -1), startMoney + bonusMoney);
  EXPECT_EQ(saved.value("Level", -1), 2);
}
