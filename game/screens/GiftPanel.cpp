/*
 * Plays the reward screen from opening to continue. Opening hides the buttons and loads the saved
 * progress into the bar; once the panel is open, FillProgress raises the bar, stores the new value
 * and decides which buttons appear. Both continue buttons lead to OnClickGameContinue, which
 * levels the game up and closes the panel. The bar must be loaded before FillProgress starts,
 * because the routine takes its starting point from the bar.
 */
#include "game/screens/GiftPanel.h"

#include <algorithm>

#include "engine/scene/Format.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/Show.h"

namespace mc {

void GiftPanel::OnCreate() {
  BasePanel::OnCreate();
  GameManager* gm = GameManager::Instance();
  _pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  SetFill(_pMgr ? _pMgr->cache.curFreeMotoSkinProgress : 0.f);
  if (continueBtn) continueBtn->onClick.Subscribe(this, [this] { OnClickGameContinue(); });
  if (noAdsContinueBtn) noAdsContinueBtn->onClick.Subscribe(this, [this] { OnClickGameContinue(); });
  if (adsBtn) adsBtn->onClick.Subscribe(this, [this] { OnClickAdsBtn(); });
}

void GiftPanel::OnDestroyed() {
  noAdsTimer.Cancel();
  noAdsTimer.Drop();
  if (continueBtn) continueBtn->onClick.Unsubscribe(this);
  if (noAdsContinueBtn) noAdsContinueBtn->onClick.Unsubscribe(this);
  if (adsBtn) adsBtn->onClick.Unsubscribe(this);
  _pMgr = nullptr;
  BasePanel::OnDestroyed();
}

void GiftPanel::SetFill(float v) {
  if (progressBar) progressBar->fillAmount = v;
  if (progressLabel) progressLabel->text = eng::Format("{0:P2}", v);
}

void GiftPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  if (progressBar && _pMgr) progressBar->fillAmount = _pMgr->cache.curFreeMotoSkinProgress;
  Show(adsBtn.get(), false);
  Show(continueBtn.get(), false);
  Show(noAdsContinueBtn.get(), false);
}

void GiftPanel::OnPanelOpenFinish() { StartRoutine(FillProgress()); }

void GiftPanel::OnPanelStartClose() {
  // A timer still waiting would otherwise show the second continue button after the panel has
  // begun to close.
  noAdsTimer.Cancel();
  noAdsTimer.Drop();
}

eng::Routine GiftPanel::FillProgress() {
  const float s = progressBar ? progressBar->fillAmount : 0.f;
  const float e = s + toexp;
  float t = 0;
  float fill = s;
  do {
    co_await eng::WaitFrame();
    t += world()->time().deltaTime;
    // With s 0.3 and toexp 0.1, half a second gives 0.35. The clamp makes a last frame at t 1.02
    // land on 0.4 instead of passing it.
    fill = s + (e - s) * std::clamp(t, 0.f, 1.f);
    SetFill(fill);
  } while (t < 1.f);
  if (_pMgr) _pMgr->cache.curFreeMotoSkinProgress = fill;
  co_await eng::WaitSeconds(CONTINUE_WAIT);
  if (e < 1.f) {
    Show(continueBtn.get(), true);
    co_return;
  }
  Show(adsBtn.get(), true);
  // The callback runs later, so it tests this Ref before touching the panel.
  eng::Ref<GiftPanel> self(this);
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) co_return;  // shutting down
  noAdsTimer = TimerHandle(timers->Add(
      NO_ADS_CONTINUE_DELAY,
      [self] {
        if (!self) return;
        self->noAdsTimer.Drop();
        Show(self->noAdsContinueBtn.get(), true);
      },
      TimeType::Scaled));
}

void GiftPanel::OnClickGameContinue() {
  if (BattleManager* battle = BattleManager::Instance()) battle->GameLvUp();
  // A full bar starts over at the next showing; a partial one, say 0.4, is kept and built on.
  if (_pMgr && _pMgr->cache.curFreeMotoSkinProgress >= 1.f) _pMgr->cache.curFreeMotoSkinProgress = 0;
  if (openClose) openClose->ClosePanel();
}

}  // namespace mc
