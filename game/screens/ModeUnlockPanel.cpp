/*
 * Offers the contest with two buttons, one that merely closes the panel and one that also switches
 * the mode.
 */
#include "game/screens/ModeUnlockPanel.h"

#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/screens/HomePanelManager.h"

namespace mc {

void ModeUnlockPanel::OnCreate() {
  BasePanel::OnCreate();
  if (closeBtn) closeBtn->onClick.Subscribe(this, [this] { Close(); });
  if (raceModeChangeBtn) raceModeChangeBtn->onClick.Subscribe(this, [this] { GoToContest(); });
}

void ModeUnlockPanel::OnDestroyed() {
  if (closeBtn) closeBtn->onClick.Unsubscribe(this);
  if (raceModeChangeBtn) raceModeChangeBtn->onClick.Unsubscribe(this);
  BasePanel::OnDestroyed();
}

void ModeUnlockPanel::Close() {
  if (openClose) openClose->ClosePanel();
}

// Listeners hear of the contest first, then the panel closes, and the battle changes its stage
// last. A missing openClose skips the closing but not the switch.
void ModeUnlockPanel::GoToContest() {
  GameManager* gm = GameManager::Instance();
  if (auto* home = gm ? gm->GetManager<HomePanelManager>() : nullptr) home->ChangeGameMode(StageType::Contest);
  Close();
  if (BattleManager* battle = BattleManager::RawInstance()) battle->ChangeGameMode(StageType::Contest);
}

}  // namespace mc
