/*
 * Runs the result screen from opening to payout. On a win, OnPanelStartOpen computes both payouts,
 * registers the plain one with ResultManager in case the game quits, and animates the skin
 * progress. When that tween ends, PlayerManager stores the progress and calls back into
 * DisplayBonus, which reveals the offer and, after a delay, the plain button. Either choice starts
 * the coins and closes the panel, so the payment callbacks run later and must not depend on the
 * panel still being there.
 */
#include "game/screens/ResultPanel.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/scene/Format.h"
#include "engine/scene/Log.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/core/Texts.h"
#include "game/host/ADHelper.h"
#include "game/race/BattleManager.h"
#include "game/race/ResultManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/Show.h"

namespace mc {

namespace {
// Looked up afresh by the coin callbacks, which can run after the panel has cleared its own _Mgr
// pointer.
ResultManager* Results() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetManager<ResultManager>() : nullptr;
}

// What a won race pays when the game ends before the screen has paid it: the money and the level,
// without the next stage (the game is going).
std::function<void()> PayOnQuit(int amount) {
  return [amount] {
    GameManager* gm = GameManager::Instance();
    if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->AddMoney(amount);
    if (BattleManager* battle = BattleManager::RawInstance()) battle->CountWin();
  };
}

// Switches the direct children and leaves the box itself as it is.
void ShowChildren(eng::RectTransform* box, bool on) {
  if (!box) return;
  eng::Transform* t = box->transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(on);
}

// ceil(bonus × percent / 100) for a non-negative bonus.
int CeilPercent(int bonus, int bonusPlusLevel) {
  // Each level above 1 adds 5 percent, and adding 99 before the division rounds up. Bonus 10 at
  // level 3 gives (10 × 110 + 99) / 100 = 11. Negative percentages and bonuses count as zero.
  const std::int64_t percent = std::max<std::int64_t>(0, 100 + 5 * (std::int64_t{bonusPlusLevel} - 1));
  const std::int64_t b = std::max<std::int64_t>(0, bonus);
  const std::int64_t v = (b * percent + 99) / 100;
  return static_cast<int>(std::min<std::int64_t>(v, INT32_MAX));
}
}  // namespace

int ResultPanel::BonusMoney(int normalBonus_, int bonusPlusLevel_) {
  return CeilPercent(normalBonus_, bonusPlusLevel_);
}

int ResultPanel::AdsBonusMoney(int normalBonus_, int bonusPlusLevel_) {
  // Tripling comes before the rounding, so this is not always three times BonusMoney: bonus 7 at
  // level 2 gives 23 here, while the plain payout is 8. The product is formed in 64 bits and
  // capped before it narrows to int.
  return CeilPercent(static_cast<int>(std::min<std::int64_t>(std::int64_t{normalBonus_} * 3, INT32_MAX)),
                     bonusPlusLevel_);
}

void ResultPanel::OnCreate() {
  BasePanel::OnCreate();
  _batMgr = BattleManager::Instance();
  GameManager* gm = GameManager::Instance();
  _pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  _Mgr = gm ? gm->GetManager<ResultManager>() : nullptr;
  if (reStartGameBtn) reStartGameBtn->onClick.Subscribe(this, [this] { OnReStartGame(); });
  if (adsGetBonusBtn) adsGetBonusBtn->onClick.Subscribe(this, [this] { OnAdsBtnClickGetBonus(); });
  if (noThanksBtn) noThanksBtn->onClick.Subscribe(this, [this] { OnClickNoThanksBtn(); });
}

void ResultPanel::OnDestroyed() {
  // The tween's update callback holds a bare this, so it has to stop before the panel goes away.
  progressTween.Kill();
  noThanksTimer.Cancel();
  noThanksTimer.Drop();
  if (reStartGameBtn) reStartGameBtn->onClick.Unsubscribe(this);
  if (adsGetBonusBtn) adsGetBonusBtn->onClick.Unsubscribe(this);
  if (noThanksBtn) noThanksBtn->onClick.Unsubscribe(this);
  _pMgr = nullptr;
  _Mgr = nullptr;
  BasePanel::OnDestroyed();
}

void ResultPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  eng::Log::Info("OnPanelStartOpen");
  ADHelper::ShowInter();
  const bool win = _batMgr && _batMgr->isWin;
  Show(LoseNode.get(), !win);
  Show(WinNode.get(), win);
  // Both offers start hidden, even on a win; DisplayBonus brings them back once the progress has
  // been stored.
  Show(noThanksBtn.get(), false);
  Show(adsBaseNode.get(), false);
  const bool moto = _pMgr && _pMgr->skinBonusType == SkinBonusType::MotoSkin;
  Show(motoImgNode.get(), moto);
  Show(skinImgNode.get(), !moto);
  if (skinTypeLabel) skinTypeLabel->text = Texts::Get(moto ? "result.new_moto" : "result.new_skin");
  if (_pMgr) progress = moto ? _pMgr->cache.curFreeMotoSkinProgress : _pMgr->cache.curFreeSkinProgress;
  // A loss stops here: no payout is computed or owed, and the skin progress stays where it was.
  if (!win) return;

  const int level = _pMgr ? _pMgr->cache.bonusPlusLevel : 1;
  const int bonus = _Mgr ? _Mgr->normalBonus : 0;
  curBonus = AdsBonusMoney(bonus, level);
  bonusMoney = BonusMoney(bonus, level);
  if (adsBtnBonusLabel) adsBtnBonusLabel->text = std::to_string(curBonus);
  if (totalBonusLabel) totalBonusLabel->text = std::to_string(bonusMoney);
  // Registered before the animation starts, so a quit while the bar is still filling pays the
  // plain amount.
  if (_Mgr) _Mgr->Owe(PayOnQuit(bonusMoney));

  // A tween left from an earlier opening would write progress alongside the new one. The bars are
  // then set to the stored value so that they start from it.
  progressTween.Kill();
  SetProgress(progress);
  eng::Ref<ResultPanel> self(this);
  // From a stored 0.4 this runs to 0.6. SetProgress writes each step into the progress field, and
  // the completion handler passes that field on to PlayerManager.
  progressTween = eng::Tweens::Value(progress, progress + PROGRESS_STEP, PROGRESS_SECONDS,
                                     [this](float v) { SetProgress(v); })
                      .SetEase(eng::Ease::Linear)
                      .SetLink(this)
                      .OnComplete([self] {
                        if (!self || !self->_pMgr) return;
                        self->_pMgr->AddCurMotoSkinBonusProgress(self->progress, [self] {
                          if (self) self->DisplayBonus();
                        });
                      });
  ShowChildren(bonusBox.get(), false);
}

void ResultPanel::OnPanelStartClose() {
  // Without this the delayed callback could show noThanksBtn after the screen had begun to close.
  noThanksTimer.Cancel();
  noThanksTimer.Drop();
}

void ResultPanel::SetProgress(float value) {
  progress = value;
  const bool moto = _pMgr && _pMgr->skinBonusType == SkinBonusType::MotoSkin;
  // The fill image depends on the current skinBonusType, while progressFill is shared by both
  // kinds.
  if (eng::UiImage* fill = moto ? motoFill.get() : skinFill.get()) fill->fillAmount = progress;
  if (progressFill) progressFill->fillAmount = progress;
  if (skinProgressLabel) skinProgressLabel->text = eng::Format("{0:P1}", progress);
}

void ResultPanel::DisplayBonus() {
  ShowChildren(bonusBox.get(), true);
  Show(adsBaseNode.get(), true);
  // Cancels a pending delay before the handle is overwritten, so that just one timer can reveal
  // the button.
  noThanksTimer.Cancel();
  eng::Ref<ResultPanel> self(this);
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;  // shutting down
  noThanksTimer = TimerHandle(timers->Add(
      NO_THANKS_DELAY,
      [self] {
        if (!self) return;
        self->noThanksTimer.Drop();
        Show(self->noThanksBtn.get(), true);
      },
      TimeType::Scaled));
}

void ResultPanel::PlayCoins(std::function<void()> paid_) {
  if (!getMoneyEff) {
    // Without the coin effect nothing would ever pay: pay at once rather than lose the money.
    LogUtils::LogWarning("ResultPanel: no coin effect, paying out at once");
    paid_();
    return;
  }
  // Pays when the coins land, or at once when the burst turns out to have no coin to fly.
  auto pay = [paid = std::move(paid_)](EffParticleMove*) { paid(); };
  // The same callback serves both outcomes, landing and nothing to fly. The caller must pass a
  // non-empty paid_.
  getMoneyEff->RePlay(eng::Vec2(0.f, 0.f), pay, pay);
}

void ResultPanel::OnClickNoThanksBtn() {
  // Amount and battle are copied into the callback because the panel closes below, before the
  // coins land. Settled runs first, to mark the sum registered with Owe as paid.
  const int amount = bonusMoney;
  eng::Ref<BattleManager> battle = _batMgr;
  PlayCoins([amount, battle] {
    if (ResultManager* results = Results()) results->Settled();
    GameManager* gm = GameManager::Instance();
    if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->AddMoney(amount);
    if (battle) battle->GameLvUp();
  });
  // The next free-skin kind is chosen at once, without waiting for the coins.
  if (_pMgr) _pMgr->ChangeSkinBonusType();
  if (openClose) openClose->ClosePanel();
}

void ResultPanel::OnAdsBtnClickGetBonus() {
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  eng::Ref<ResultPanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("result.ad_tip"),
      [self](bool watched) {
        // A video answered after the screen was left by its other button must not pay twice.
        if (!self || !watched || !self->openClose || !self->openClose->IsOpen) return;
        // Read when the video is answered, then captured by value so the coins pay this sum
        // whatever happens to the panel.
        const int amount = self->curBonus;
        eng::Ref<BattleManager> battle = self->_batMgr;
        // Watched: a quit before the coins land pays the tripled payout.
        if (self->_Mgr) self->_Mgr->Owe(PayOnQuit(amount));
        self->PlayCoins([amount, battle] {
          if (ResultManager* results = Results()) results->Settled();
          if (battle) battle->GameLvUp();
          GameManager* gm = GameManager::Instance();
          if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->AddMoney(amount);
        });
        if (self->_pMgr) self->_pMgr->ChangeSkinBonusType();
        if (self->openClose) self->openClose->ClosePanel();
      },
      Texts::Get("ad.watched"), Texts::Get("ad.cancel_watch"), true);
}

bool ResultPanel::OnBackKey() {
  // A panel that is not open reports the key as unhandled and pays nothing.
  if (!openClose || !openClose->IsOpen) return false;
  // Back takes what the screen offers without a video: the plain payout of a win, a new try after
  // a loss.
  if (_batMgr && _batMgr->isWin) {
    OnClickNoThanksBtn();
  } else {
    OnReStartGame();
  }
  return true;
}

void ResultPanel::OnReStartGame() {
  if (_batMgr) _batMgr->ReStartGame();
  if (openClose) openClose->ClosePanel();
}

}  // namespace mc
