/*
 * Finds the entries' buttons beneath their scene objects, connects the clicks and keeps the reward
 * badge current. The badge has no stored state: RefreshRewardReady works it out from the saved
 * record and the local clock, both on opening and whenever the countdown in OnUpdate runs out.
 */
#include "game/screens/HomeMiddleBarPanel.h"

#include "game/core/GameManager.h"
#include "game/save/LocalClock.h"
#include "game/save/PlayerManager.h"
#include "game/ui/Show.h"
#include "game/ui/UIManager.h"

namespace mc {

namespace {
// An unbound object gives null, and callers test the result before subscribing.
eng::Button* FirstButtonIn(const eng::Ref<eng::SceneObject>& o) {
  return o ? o->GetComponentInChildren<eng::Button>(true) : nullptr;
}
}  // namespace

void HomeMiddleBarPanel::OnCreate() {
  BasePanel::OnCreate();
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  dailyRewardBtn = FirstButtonIn(dailyRewardObj);
  castleBtn = FirstButtonIn(castieObj);
  skinBtn = FirstButtonIn(skinObj);
  if (dailyRewardBtn) dailyRewardBtn->onClick.Subscribe(this, [this] { OnDailyRewardClick(); });
  if (castleBtn) castleBtn->onClick.Subscribe(this, [this] { OnCastleClick(); });
  if (skinBtn) skinBtn->onClick.Subscribe(this, [this] { OnSkinClick(); });
}

void HomeMiddleBarPanel::OnDestroyed() {
  if (dailyRewardBtn) dailyRewardBtn->onClick.Unsubscribe(this);
  if (castleBtn) castleBtn->onClick.Unsubscribe(this);
  if (skinBtn) skinBtn->onClick.Unsubscribe(this);
  pMgr = nullptr;
  BasePanel::OnDestroyed();
}

void HomeMiddleBarPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  // The chest entry appears from player level 2 and stays hidden without a player manager.
  Show(castieObj, pMgr && pMgr->cache.Level > 1);
  RefreshRewardReady();
}

void HomeMiddleBarPanel::OnUpdate() {
  // Unscaled time keeps the check running while the game's time is slowed or stopped.
  rewardCheckIn -= world()->time().unscaledDeltaTime;
  if (rewardCheckIn > 0) return;
  RefreshRewardReady();
}

void HomeMiddleBarPanel::RefreshRewardReady() {
  // Reset here rather than in OnUpdate, so opening the panel also starts a fresh interval.
  // Assigning the full interval means a long frame causes one check, not several to catch up.
  rewardCheckIn = REWARD_CHECK_INTERVAL;
  SetRewardReady(pMgr && pMgr->dailyReward.Due(LocalClock::Now()));
}

void HomeMiddleBarPanel::OnDailyRewardClick() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(PanelType::RewardPanel);
}

void HomeMiddleBarPanel::OnCastleClick() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(PanelType::ChestBoxPanel, PanelType::MainPanel);
}

void HomeMiddleBarPanel::SetRewardReady(bool flag) { Show(rewardReady, flag); }
void HomeMiddleBarPanel::OnShowCoinIcon() { Show(castleIcon, true); }
void HomeMiddleBarPanel::OnHideCoinIcon() { Show(castleIcon, false); }

}  // namespace mc
