/*
 * Mirrors the content update on screen: it subscribes at creation to the update's state and
 * progress events and turns them into a label, a bar value and a percentage. Until the first event
 * arrives the label is empty and the progress reads zero.
 */
#include "game/ui/GameUpdatePanel.h"

#include "engine/scene/Format.h"
#include "game/core/Texts.h"

namespace mc {

std::string GameUpdatePanel::StateText(GameUpdate::UpdateState state) {
  using S = GameUpdate::UpdateState;
  switch (state) {
    case S::None: return "";
    case S::Init: return Texts::Get("update.init");
    case S::VerifyVersion: return Texts::Get("update.verify");
    case S::VerifyVersionSuccess: return Texts::Get("update.verified");
    case S::Download: return Texts::Get("update.download");
    case S::Finish: return Texts::Get("update.finish");
    case S::Failed: return Texts::Get("update.failed");
  }
  // Reached by a value that no case names; it shows as an empty label, like None.
  return "";
}

void GameUpdatePanel::OnCreate() {
  if (stateLabel) stateLabel->text.clear();
  OnProgress(0.f);
  update_ = GameUpdate::Instance();
  // Without an updater the panel keeps its zero state, and OnDestroyed has nothing to unsubscribe.
  if (!update_) return;
  update_->UpdateStateChangedEvent.Subscribe(this, [this](GameUpdate::UpdateState s) { OnStateChanged(s); });
  update_->DownLoadProcessChangeEvent.Subscribe(this, [this](float v) { OnProgress(v); });
}

void GameUpdatePanel::OnDestroyed() {
  if (!update_) return;
  update_->UpdateStateChangedEvent.Unsubscribe(this);
  update_->DownLoadProcessChangeEvent.Unsubscribe(this);
}

void GameUpdatePanel::OnStateChanged(GameUpdate::UpdateState state) {
  if (stateLabel) stateLabel->text = StateText(state);
}

void GameUpdatePanel::OnProgress(float v) {
  if (slider) slider->SetValue(v);
  // v is a fraction: 0.256 reads as 25.60 percent.
  if (sliderLabel) sliderLabel->text = eng::Format("{0:P2}", v);
}

}  // namespace mc
