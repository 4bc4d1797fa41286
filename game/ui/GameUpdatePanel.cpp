/*
 * Shows the state and download progress that GameUpdate reports through its events. The current
 * state is not read at creation, so the state label stays empty until the first change arrives.
 */
#include "game/ui/GameUpdatePanel.h"

#include "engine/scene/Format.h"

namespace mc {

const char* GameUpdatePanel::StateText(GameUpdate::UpdateState state) {
  using S = GameUpdate::UpdateState;
  switch (state) {
    case S::None: return "";
    case S::Init: return "初始化中...";
    case S::VerifyVersion: return "版本对比中...";
    case S::VerifyVersionSuccess: return "版本对比完毕";
    case S::Download: return "更新资源下载中...";
    case S::Finish: return "版本更新完成";
    case S::Failed: return "版本更新失败";
  }
  return "";
}

void GameUpdatePanel::OnCreate() {
  if (stateLabel) stateLabel->text.clear();
  // Gives the bar and its percentage a defined start, which also stands if there is no GameUpdate.
  OnProgress(0.f);
  update_ = GameUpdate::Instance();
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
  // v is a fraction: the P2 format multiplies it by 100 and keeps two decimals, so 0.256 reads as
  // 25.60 percent.
  if (sliderLabel) sliderLabel->text = eng::Format("{0:P2}", v);
}

}  // namespace mc
