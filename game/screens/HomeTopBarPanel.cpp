/*
 * Keeps the money, level and race texts and the mode badges of the top bar up to date. Coin and
 * level events refresh their labels from the first opening on, and a language change rewrites the
 * translated texts. HomePanel calls RestartGame, SetStartDisplay and ModeChange as the game moves
 * between home screen and race. The stage type kept in curType decides between the bonus title and
 * the level number.
 */
#include "game/screens/HomeTopBarPanel.h"

#include <string>

#include "engine/scene/Format.h"
#include "game/core/GameManager.h"
#include "game/core/Texts.h"
#include "game/race/BattleManager.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/CountUpLabel.h"
#include "game/ui/Show.h"

namespace mc {

void HomeTopBarPanel::OnCreate() {
  BasePanel::OnCreate();
  GameManager* gm = GameManager::Instance();
  playerMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  homeMgr = gm ? gm->GetManager<HomePanelManager>() : nullptr;
  // A language switch in the settings shows behind the panel at once.
  Texts::Changed().Subscribe(this, [this] {
    FlushLevelUI(playerMgr ? playerMgr->cache.Level : 0);
    FlushRaceUI();
  });
}

void HomeTopBarPanel::OnDestroyed() {
  Texts::Changed().Unsubscribe(this);
  GameManager* gm = GameManager::RawInstance();
  // The manager is fetched again because it may be gone before this panel at shutdown.
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) {
    pm->CoinChangeEvent.Unsubscribe(this);
    pm->LevelChangeEvent.Unsubscribe(this);
  }
  playerMgr = nullptr;
  homeMgr = nullptr;
  BasePanel::OnDestroyed();
}

void HomeTopBarPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  if (playerMgr) {
    // Kept while the bar is closed: the bar shows current figures whenever it opens again.
    playerMgr->CoinChangeEvent.Subscribe(this, [this](int n) { FlushCoinUI(n); });
    playerMgr->LevelChangeEvent.Subscribe(this, [this](int lv) { FlushLevelUI(lv); });
  }
  Show(settingBtn.get(), true);
  // Money earned while the bar was closed counts up as it opens again.
  if (playerMgr) FlushCoinUI(playerMgr->cache.Moneys);
  FlushLevelUI(playerMgr ? playerMgr->cache.Level : 0);
  FlushRaceUI();
}

void HomeTopBarPanel::FlushRaceUI() {
  // Without a battle manager the label shows race 1.
  BattleManager* battle = BattleManager::RawInstance();
  if (RaceDisplayLabel) RaceDisplayLabel->text = Texts::Format("home.contest_race", battle ? battle->curRace : 1);
}

void HomeTopBarPanel::FlushLevelUI(int lv) {
  // Read again on each call, since ModeChange swaps the badges without touching curType.
  if (homeMgr) curType = homeMgr->curStageType;
  if (!levelLabel) return;
  levelLabel->text = curType == StageType::Bonus ? Texts::Get("home.bonus_level") : Texts::Format("home.level", lv);
}

void HomeTopBarPanel::FlushCoinUI(int num) {
  if (!goldLabel) return;
  // A counter on the label takes over writing the number; otherwise it is set at once.
  if (CountUpLabel* counter = goldLabel->GetComponent<CountUpLabel>())
    counter->CountTo(num);
  else
    goldLabel->text = std::to_string(num);
}

// Brings back what SetStartDisplay hid and leaves one of the two badges showing.
void HomeTopBarPanel::RestartGame() {
  if (homeMgr) curType = homeMgr->curStageType;
  Show(clickStartTipNode.get(), true);
  Show(settingBtn.get(), true);
  Show(normalModeNode.get(), curType != StageType::Contest);
  Show(raceModeNode.get(), curType == StageType::Contest);
}

void HomeTopBarPanel::SetStartDisplay(StageType type) {
  curType = type;
  Show(clickStartTipNode.get(), false);
  // Only the badge of the starting mode is hidden; the other one is off already after RestartGame
  // or ModeChange for that mode.
  if (type == StageType::Contest)
    Show(raceModeNode.get(), false);
  else
    Show(normalModeNode.get(), false);
  Show(settingBtn.get(), false);
}

void HomeTopBarPanel::ModeChange(StageType type) {
  Show(raceModeNode.get(), type == StageType::Contest);
  Show(normalModeNode.get(), type != StageType::Contest);
}

}  // namespace mc
