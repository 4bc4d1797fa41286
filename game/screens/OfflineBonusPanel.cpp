#include "game/screens/OfflineBonusPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/Texts.h"
#include "game/save/OfflineManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/AlertManager.h"

namespace mc {

int OfflineBonusPanel::BonusFor(float hours) {
  if (!(hours > 0)) return 0;
  // The hours are a float: the noise of its last digits must not add a coin to a whole hour.
  const double v = std::ceil(static_cast<double>(Global::OffLineBonus) * static_cast<double>(hours) - 1e-4);
  const double cap = static_cast<double>(std::numeric_limits<int>::max() / 2);  // doubled after a video
  return static_cast<int>(std::min(v, cap));
}

void OfflineBonusPanel::OnCreate() {
  BasePanel::OnCreate();
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  mgr = gm ? gm->GetManager<OfflineManager>() : nullptr;
  if (normalBtn) normalBtn->onClick.Subscribe(this, [this] { OnGetNormalBonus(); });
  if (AdsBtn) AdsBtn->onClick.Subscribe(this, [this] { OnGetAdsBonus(); });
}

void OfflineBonusPanel::OnDestroyed() {
  if (normalBtn) normalBtn->onClick.Unsubscribe(this);
  if (AdsBtn) AdsBtn->onClick.Unsubscribe(this);
  pMgr = nullptr;
  mgr = nullptr;
  BasePanel::OnDestroyed();
}

void OfflineBonusPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  bonus = BonusFor(mgr ? mgr->offLineTimes : 0.f);
  if (bonusLabel) bonusLabel->text = std::to_string(bonus);
}

void OfflineBonusPanel::OnGetNormalBonus() { Pay(bonus); }

void OfflineBonusPanel::OnGetAdsBonus() {
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  eng::Ref<OfflineBonusPanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("offline.ad_tip"),
      [self](bool watched) {
        // A video that ends after the plain payout closed the panel must not pay again.
        if (!self || !watched || !self->openClose || !self->openClose->IsOpen) return;
        self->Pay(2 * self->bonus);
      },
      Texts::Get("ad.watched"), Texts::Get("ad.failed"), true);
}

void OfflineBonusPanel::Pay(int amount) {
  eng::Ref<OfflineBonusPanel> self(this);
  auto paid = [self, amount] {
    GameManager* gm = GameManager::Instance();
    if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->AddMoney(amount);
    if (self && self->openClose) self->openClose->ClosePanel();
  };
  if (!moneyParticleEff) {
    LogUtils::LogWarning("OfflineBonusPanel: no coin effect, paying out at once");
    paid();
    return;
  }
  // A second press restarts the flight and replaces its callback: the money is paid once. A
  // burst with no coin to fly pays at once, or the bonus would be gone with its login flag.
  auto pay = [paid](EffParticleMove*) { paid(); };
  moneyParticleEff->RePlay(eng::Vec2(0.f, 0.f), pay, pay);
}

}  // namespace mc
