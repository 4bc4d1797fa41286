/*
 * Lets the player switch between normal and contest races. A press goes through SwitchTo, which
 * changes the battle's stage immediately and arms a single delayed timer; when that fires, the
 * home manager informs its listeners and ChangeMode swaps the visible button.
 */
#include "game/screens/ModeChangePanel.h"

#include "game/core/GameManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/Show.h"

namespace mc {

namespace {
// Gives null for a missing object or one without a button, so callers test the result before
// subscribing.
eng::Button* FirstButton(const eng::Ref<eng::SceneObject>& o) {
  return o ? o->GetComponentInChildren<eng::Button>(true) : nullptr;
}
}  // namespace

void ModeChangePanel::OnCreate() {
  BasePanel::OnCreate();
  normalModeBtn = FirstButton(normalMode);
  contestModeBtn = FirstButton(contestMode);
  if (normalModeBtn) normalModeBtn->onClick.Subscribe(this, [this] { SwitchTo(StageType::Normal); });
  if (contestModeBtn) contestModeBtn->onClick.Subscribe(this, [this] { SwitchTo(StageType::Contest); });
}

void ModeChangePanel::OnDestroyed() {
  modeTimer.Cancel();
  modeTimer.Drop();
  if (normalModeBtn) normalModeBtn->onClick.Unsubscribe(this);
  if (contestModeBtn) contestModeBtn->onClick.Unsubscribe(this);
  BasePanel::OnDestroyed();
}

void ModeChangePanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  BattleManager* battle = BattleManager::RawInstance();
  ChangeMode(battle ? battle->CurStageType() : StageType::Normal);
}

void ModeChangePanel::ChangeMode(StageType type) {
  // Shows the button that leads out of the current mode: during a contest that is normalMode.
  Show(normalMode.get(), type == StageType::Contest);
  Show(contestMode.get(), type != StageType::Contest);
}

void ModeChangePanel::SwitchTo(StageType type) {
  if (BattleManager* battle = BattleManager::RawInstance()) battle->ChangeGameMode(type);
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;  // shutting down
  // A new press replaces the pending notice. Contest pressed at 0 s and Normal at 0.5 s give one
  // notice, Normal at 1.5 s, although the battle received both changes.
  modeTimer.Cancel();
  eng::Ref<ModeChangePanel> self(this);
  modeTimer = TimerHandle(timers->Add(
      MODE_EVENT_DELAY,
      [self, type] {
        if (!self) return;
        self->modeTimer.Drop();
        GameManager* gm = GameManager::Instance();
        if (auto* home = gm ? gm->GetManager<HomePanelManager>() : nullptr) home->ChangeGameMode(type);
        self->ChangeMode(type);
      },
      TimeType::Scaled));
}

}  // namespace mc
