/*
 * Connects five sliders to their change handlers for the panel's lifetime and looks up the rider
 * each time the panel opens. Sliders left unassigned are skipped.
 */
#include "game/screens/DebugPanel.h"

#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"

namespace mc {

void DebugPanel::OnCreate() {
  BasePanel::OnCreate();
  if (maxSpeedSlider) maxSpeedSlider->onValueChanged.Subscribe(this, [this](float v) { OnMaxSpeedChange(v); });
  if (minSpeedPctSlider) minSpeedPctSlider->onValueChanged.Subscribe(this, [this](float v) { OnMinSpeedPctChange(v); });
  if (horMoveControlSlider)
    horMoveControlSlider->onValueChanged.Subscribe(this, [this](float v) { OnHorMoveControlChange(v); });
  if (horMoveOverSlider) horMoveOverSlider->onValueChanged.Subscribe(this, [this](float v) { OnHorMoveOverChange(v); });
  if (horMoveStopTimeSlider)
    horMoveStopTimeSlider->onValueChanged.Subscribe(this, [this](float v) { OnHorMoveStopTimeChange(v); });
  btlMgr = BattleManager::RawInstance();
}

void DebugPanel::OnDestroyed() {
  for (auto* s : {&maxSpeedSlider, &minSpeedPctSlider, &horMoveControlSlider, &horMoveOverSlider, &horMoveStopTimeSlider})
    if (*s) (*s)->onValueChanged.Unsubscribe(this);
  BasePanel::OnDestroyed();
}

void DebugPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  // The battle manager may not have existed when the panel was created, so it is tried again here.
  // The rider is fetched at every opening, so a replaced one is picked up, and it becomes null
  // when there is no manager.
  if (!btlMgr) btlMgr = BattleManager::RawInstance();
  pControl = btlMgr ? btlMgr->playerControl : eng::Ref<PlayerController>{};
}

}  // namespace mc
