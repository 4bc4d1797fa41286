/*
 * Declares the panel with its scene references open to reflection and its routine, save access and
 * timer private. The buttons stay hidden until FillProgress has finished the bar.
 */
#pragma once
// A simpler reward panel: animates the motorbike-skin progress by a tenth and continues to the
// next level.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/race/TimerHandle.h"
#include "game/ui/BasePanel.h"

namespace mc {

class PlayerManager;

class GiftPanel : public BasePanel {
 public:
  // Seconds between the end of the fill and the first button.
  static constexpr float CONTINUE_WAIT = 1.f;
  // Extra seconds, counted from when adsBtn appears on a full bar, before noAdsContinueBtn joins
  // it.
  static constexpr float NO_ADS_CONTINUE_DELAY = 2.f;

  eng::Ref<eng::Button> continueBtn;
  eng::Ref<eng::Button> adsBtn;
  eng::Ref<eng::Button> noAdsContinueBtn;
  eng::Ref<eng::UiImage> progressBar;
  eng::Ref<eng::Text> progressLabel;
  // Progress added per showing.
  float toexp = 0.1f;

  static void Reflect(eng::TypeBuilder<GiftPanel>& b) {
    b.Field("continueBtn", &GiftPanel::continueBtn)
        .Field("adsBtn", &GiftPanel::adsBtn)
        .Field("noAdsContinueBtn", &GiftPanel::noAdsContinueBtn)
        .Field("progressBar", &GiftPanel::progressBar)
        .Field("progressLabel", &GiftPanel::progressLabel)
        .Field("toexp", &GiftPanel::toexp);
  }

  void OnClickGameContinue();
  void OnClickAdsBtn() {}

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelOpenFinish() override;
  void OnPanelStartClose() override;

 private:
  eng::Routine FillProgress();
  void SetFill(float v);

  // Set in OnCreate and cleared in OnDestroyed; users test it for null.
  PlayerManager* _pMgr = nullptr;
  // Kept as a member so that closing and destruction can both cancel the wait.
  TimerHandle noAdsTimer;
};

}  // namespace mc
