#pragma once
// The result screen after a normal or bonus race, a sub-panel of the main panel. The lose view
// offers a restart. The win view advances the free-skin progress by a fifth, then offers the
// finish payout (scaled by the bonus upgrade) once, or three times after a rewarded video; the
// money is paid when the coin particles have arrived, and the race flow levels up.
#include "engine/anim/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/race/TimerHandle.h"
#include "game/ui/BasePanel.h"
#include "game/ui/EffParticleMove.h"

namespace mc {

class BattleManager;
class PlayerManager;
class ResultManager;

class ResultPanel : public BasePanel {
 public:
  static constexpr float PROGRESS_STEP = 0.2f;
  static constexpr float PROGRESS_SECONDS = 1.5f;
  // The plain continue button follows the advertisement offer after this long.
  static constexpr float NO_THANKS_DELAY = 1.5f;

  eng::Ref<eng::Text> totalBonusLabel;
  eng::Ref<eng::RectTransform> bonusBox;
  eng::Ref<eng::SceneObject> moneyIcon;
  eng::Ref<eng::SceneObject> WinNode;
  eng::Ref<eng::SceneObject> LoseNode;
  eng::Ref<eng::Button> reStartGameBtn;
  eng::Ref<eng::Button> adsGetBonusBtn;
  eng::Ref<eng::Button> noThanksBtn;
  eng::Ref<eng::SceneObject> motoImgNode;
  eng::Ref<eng::UiImage> motoFill;
  eng::Ref<eng::SceneObject> skinImgNode;
  eng::Ref<eng::UiImage> skinFill;
  eng::Ref<eng::UiImage> progressFill;
  eng::Ref<eng::Text> skinProgressLabel;
  eng::Ref<eng::Text> skinTypeLabel;
  eng::Ref<eng::Text> adsBtnBonusLabel;
  eng::Ref<eng::SceneObject> adsBaseNode;
  // Outside the screen's hierarchy: it keeps flying after the screen has closed.
  eng::Ref<EffParticleMove> getMoneyEff;

  static void Reflect(eng::TypeBuilder<ResultPanel>& b) {
    b.Field("totalBonusLabel", &ResultPanel::totalBonusLabel)
        .Field("bonusBox", &ResultPanel::bonusBox)
        .Field("moneyIcon", &ResultPanel::moneyIcon)
        .Field("WinNode", &ResultPanel::WinNode)
        .Field("LoseNode", &ResultPanel::LoseNode)
        .Field("reStartGameBtn", &ResultPanel::reStartGameBtn)
        .Field("adsGetBonusBtn", &ResultPanel::adsGetBonusBtn)
        .Field("noThanksBtn", &ResultPanel::noThanksBtn)
        .Field("motoImgNode", &ResultPanel::motoImgNode)
        .Field("motoFill", &ResultPanel::motoFill)
        .Field("skinImgNode", &ResultPanel::skinImgNode)
        .Field("skinFill", &ResultPanel::skinFill)
        .Field("progressFill", &ResultPanel::progressFill)
        .Field("skinProgressLabel", &ResultPanel::skinProgressLabel)
        .Field("skinTypeLabel", &ResultPanel::skinTypeLabel)
        .Field("adsBtnBonusLabel", &ResultPanel::adsBtnBonusLabel)
        .Field("adsBaseNode", &ResultPanel::adsBaseNode)
        .Field("getMoneyEff", &ResultPanel::getMoneyEff);
  }

  // The payouts of a finish bonus: ceil(f × bonus) and ceil(f × 3 × bonus) with
  // f = 1 + 0.05 × (bonusPlusLevel − 1), in whole-number arithmetic so that exact products
  // (f = 1.1, bonus 10) are not rounded up by a binary fraction.
  static int BonusMoney(int normalBonus_, int bonusPlusLevel_);
  static int AdsBonusMoney(int normalBonus_, int bonusPlusLevel_);

  float Progress() const { return progress; }
  int GetBonusMoney() const { return bonusMoney; }
  int GetCurBonus() const { return curBonus; }

  void DisplayBonus();
  void OnReStartGame();
  void OnAdsBtnClickGetBonus();
  void OnClickNoThanksBtn();

  void OnCreate() override;
  bool OnBackKey() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelStartClose() override;

 private:
  void SetProgress(float value);
  // Flies the coins to the money counter and runs paid_ when they have arrived.
  void PlayCoins(std::function<void()> paid_);

  eng::Ref<BattleManager> _batMgr;
  PlayerManager* _pMgr = nullptr;
  ResultManager* _Mgr = nullptr;
  float progress = 0;
  int bonusMoney = 0;
  int curBonus = 0;
  eng::TweenHandle progressTween;
  TimerHandle noThanksTimer;
};

}  // namespace mc
