/*
 * Opens the move tip's panel and, while it is shown, hands the game's press and release events on
 * to the tip. Show and Hide are paired through shown_, and input_ keeps the controller that was
 * subscribed, so the same one is unsubscribed later.
 */
#include "game/screens/SwipeTipRoute.h"

#include "game/core/GameManager.h"
#include "game/screens/MoveTips.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"

namespace mc {
namespace {

TouchInputController* GameInput() {
  GameManager* gm = GameManager::RawInstance();
  return gm && gm->playerInput ? dynamic_cast<TouchInputController*>(gm->playerInput.get()) : nullptr;
}

}  // namespace

// The handler captures this, so the subscription must not outlive the object. The panel is not
// closed here.
SwipeTipRoute::~SwipeTipRoute() {
  if (input_) input_->ClickDownOrUpEvent.Unsubscribe(this);
}

void SwipeTipRoute::Show() {
  // Asked once: the panel is made on a later frame, and a second ask before then would make two.
  if (shown_) return;
  shown_ = true;
  if (UIManager* ui = UIManager::RawInstance(); ui && !ui->IsPanelOpend(PanelType::MoveTipsPanel))
    ui->OpenPanel(PanelType::MoveTipsPanel);
  // Null when the player input is not a TouchInputController; the tip then opens but hears no
  // touches.
  input_ = GameInput();
  if (input_)
    input_->ClickDownOrUpEvent.Subscribe(this, [this](bool press, eng::Vec2 p, bool ui) { OnTouch(press, p, ui); });
}

void SwipeTipRoute::Hide() {
  if (!shown_) return;
  shown_ = false;
  if (input_) input_->ClickDownOrUpEvent.Unsubscribe(this);
  input_ = nullptr;
  if (UIManager* ui = UIManager::RawInstance(); ui && ui->IsPanelOpend(PanelType::MoveTipsPanel))
    ui->ClosePanel(PanelType::MoveTipsPanel);
}

void SwipeTipRoute::OnTouch(bool press, eng::Vec2 point, bool isUI) {
  // Looked up on each touch, since the panel may not exist yet; touches before then are dropped.
  UIManager* ui = UIManager::RawInstance();
  OpenClosePanel* panel = ui ? ui->GetPanel(PanelType::MoveTipsPanel) : nullptr;
  if (auto* tip = panel ? panel->GetComponent<MoveTips>() : nullptr) tip->OnClick(press, point, isUI);
}

}  // namespace mc
