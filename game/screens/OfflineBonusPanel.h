#pragma once
// The offline bonus, a sub-panel of the main panel: 25 money per hour away, rounded up, or twice
// that after a rewarded video. The money is paid when the coins reach the counter.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"
#include "game/ui/EffParticleMove.h"

namespace mc {

class OfflineManager;
class PlayerManager;

class OfflineBonusPanel : public BasePanel {
 public:
  eng::Ref<eng::Text> bonusLabel;
  eng::Ref<eng::Button> normalBtn;
  eng::Ref<eng::Button> AdsBtn;
  eng::Ref<EffParticleMove> moneyParticleEff;

  static void Reflect(eng::TypeBuilder<OfflineBonusPanel>& b) {
    b.Field("bonusLabel", &OfflineBonusPanel::bonusLabel)
        .Field("normalBtn", &OfflineBonusPanel::normalBtn)
        .Field("AdsBtn", &OfflineBonusPanel::AdsBtn)
        .Field("moneyParticleEff", &OfflineBonusPanel::moneyParticleEff);
  }

  // ceil(25 × hours), saturating.
  static int BonusFor(float hours);
  int Bonus() const { return bonus; }

  void OnGetNormalBonus();
  void OnGetAdsBonus();

  void OnCreate() override;
  bool OnBackKey() override {
    OnGetNormalBonus();
    return true;
  }
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;

 private:
  void Pay(int amount);

  PlayerManager* pMgr = nullptr;
  OfflineManager* mgr = nullptr;
  int bonus = 0;
};

}  // namespace mc
