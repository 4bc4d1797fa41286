/*
 * Runs a result window and a black cover from one flag: ReGame hides the window and sets restart,
 * OnUpdate then raises the cover's alpha, and ReLoadGameOver(true) clears the flag so that it
 * falls again.
 */
#include "game/screens/testUI.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "game/race/BattleManager.h"
#include "game/core/Texts.h"

namespace mc {

void testUI::OnCreate() {
  restart = false;
  if (reGameBtn) reGameBtn->onClick.Subscribe(this, [this] { ReGame(); });
}

void testUI::OnDestroyed() {
  if (reGameBtn) reGameBtn->onClick.Unsubscribe(this);
}

void testUI::OnFirstFrame() {
  batMgr = BattleManager::RawInstance();
  if (window) window->SetActive(false);
}

void testUI::OnGameOver(bool win_) {
  if (messge) messge->text = Texts::Get(win_ ? "aux.win" : "aux.lose");
  if (window) window->SetActive(true);
}

void testUI::ReGame() {
  if (window) window->SetActive(false);
  restart = true;
}

void testUI::ReLoadGameOver(bool flag_) {
  if (flag_) restart = false;
}

void testUI::OnUpdate() {
  const float dt = world()->time().deltaTime;
  // Clamped to 0..1: with dt 0.1, a timer of 0.5 becomes 0.7 on a restart and 0.4 otherwise.
  timer = restart ? std::min(1.f, timer + 2.f * dt) : std::max(0.f, timer - dt);
  if (blackBg) blackBg->color = eng::Vec4(0.f, 0.f, 0.f, timer);
}

}  // namespace mc
