/*
 * Both buttons run the same start sequence, login and then GameStart, and differ just in the stage
 * type they pass.
 */
#include "game/screens/LoginPanel.h"

#include "game/core/GameManager.h"

namespace mc {

void LoginPanel::OnCreate() {
  BasePanel::OnCreate();
  if (NormalModeBtn) NormalModeBtn->onClick.Subscribe(this, [] { StartIn(StageType::Normal); });
  if (ContestModeBtn) ContestModeBtn->onClick.Subscribe(this, [] { StartIn(StageType::Contest); });
}

void LoginPanel::OnDestroyed() {
  if (NormalModeBtn) NormalModeBtn->onClick.Unsubscribe(this);
  if (ContestModeBtn) ContestModeBtn->onClick.Unsubscribe(this);
  BasePanel::OnDestroyed();
}

void LoginPanel::StartIn(StageType type) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Login comes first, so the game starts with its systems already logged in.
  gm->PlayerLoginIn(true);
  gm->GameStart(type);
}

}  // namespace mc
