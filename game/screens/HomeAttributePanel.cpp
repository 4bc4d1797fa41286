/*
 * Draws three upgrade rows and handles the clicks that raise their levels. Opening the panel and
 * each completed upgrade lead to FlushButtons, which gathers the widgets of an attribute into a
 * Row and lets FlushRow derive their look from the price table and the saved level. A click runs
 * the other way: OnUpGrade settles the money or the video, Apply passes the upgrade to the player
 * manager, and the rows are drawn again. A price of 0 means there is nothing to get, for the
 * display and for the click alike.
 */
#include "game/screens/HomeAttributePanel.h"

#include <string>

#include "game/config/AttributeLevelConfigContainer.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/core/TimerEventMgr.h"
#include "game/core/Texts.h"
#include "game/save/PlayerManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/Show.h"

namespace mc {

void HomeAttributePanel::OnCreate() {
  BasePanel::OnCreate();
  // All three buttons are required, since FlushRow uses them untested. Leaving here keeps _pMgr
  // null, which turns FlushButtons and OnUpGrade into no-ops.
  if (!firstBoxNumBtn || !speedUpBtn || !offLineUpBtn) {
    LogUtils::LogError("HomeAttributePanel something bind null!");
    return;
  }
  GameManager* gm = GameManager::Instance();
  _pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  ConfigManager* config = ConfigManager::Instance();
  attributeConfig = config ? config->GetContainer<AttributeLevelConfigContainer>() : nullptr;
  firstBoxNumBtn->onClick.Subscribe(this, [this] { OnFirstBoxUpGrade(); });
  speedUpBtn->onClick.Subscribe(this, [this] { OnSpeedUpGrade(); });
  offLineUpBtn->onClick.Subscribe(this, [this] { OnOffLineUpGrade(); });
}

void HomeAttributePanel::OnDestroyed() {
  // A pending "Max" trigger writes to its handle through a plain pointer into this panel, so it
  // must be cancelled before the panel goes.
  for (TimerHandle* t : {&boxMaxTimer, &speedMaxTimer, &bonusMaxTimer}) {
    t->Cancel();
    t->Drop();
  }
  for (auto* b : {&firstBoxNumBtn, &speedUpBtn, &offLineUpBtn})
    if (*b) (*b)->onClick.Unsubscribe(this);
  _pMgr = nullptr;
  attributeConfig = nullptr;
  BasePanel::OnDestroyed();
}

void HomeAttributePanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  FlushButtons();
}

// Also 0 when the table or the save is missing: the row then shows the maximum text and a click
// does nothing.
int HomeAttributePanel::Price(AttributeType type) const {
  const AttributeLevelConfigBean* row = attributeConfig ? attributeConfig->GetByType(type) : nullptr;
  return row && _pMgr ? row->GetNeedPrice(_pMgr->GetUpgradeLevel(type)) : 0;
}

int HomeAttributePanel::TableSize(AttributeType type) const {
  const AttributeLevelConfigBean* row = attributeConfig ? attributeConfig->GetByType(type) : nullptr;
  return row ? static_cast<int>(row->attrDatas.size()) : 0;
}

// The pointers are borrowed from the panel's refs, so a Row is meant for immediate use. The
// minimums 1, 2 and 3 bring up the box button at player level 2, speed at 3 and the bonus at 4.
HomeAttributePanel::Row HomeAttributePanel::RowOf(AttributeType type) {
  switch (type) {
    case AttributeType::Box:
      return {type, firstBoxNumBtn.get(), firstBoxPriceLabel.get(), firstBoxUpObj.get(), firstBoxFreeUpObj.get(),
              firstBoxArrow.get(), 1, &boxMaxTimer};
    case AttributeType::Speed:
      return {type, speedUpBtn.get(), speedPriceLabel.get(), speedCoinUpObj.get(), speedFreeUpObj.get(),
              speedArrow.get(), 2, &speedMaxTimer};
    case AttributeType::BonusPlus:
      break;
  }
  return {AttributeType::BonusPlus, offLineUpBtn.get(), offlinePriceLabel.get(), offlineCoinUpObj.get(),
          offlineFreeUpObj.get(), offlineArrow.get(), 3, &bonusMaxTimer};
}

void HomeAttributePanel::FlushButtons() {
  if (!_pMgr) return;
  for (AttributeType t : {AttributeType::Box, AttributeType::BonusPlus, AttributeType::Speed}) FlushRow(RowOf(t));
  const PlayerSaveData& d = _pMgr->cache;
  // Level 1 is the base and shows no gain: box level 3 reads "+2", speed level 3 reads 5 * 3 - 5,
  // so "+10%".
  if (firstBoxLvLabel) firstBoxLvLabel->text = "+" + std::to_string(d.firstboxLevel - 1);
  if (speedLvLabel) speedLvLabel->text = "+" + std::to_string(5 * d.speedLevel - 5) + "%";
  if (offlineLvLabel) offlineLvLabel->text = "+" + std::to_string(5 * d.bonusPlusLevel - 5) + "%";
}

void HomeAttributePanel::FlushRow(const Row& row) {
  const int p = Price(row.type);
  const int level = _pMgr->GetUpgradeLevel(row.type);
  const int playerLevel = _pMgr->cache.Level;
  // With 10 table entries level 10 is not yet maxed, level 11 is.
  const bool maxed = level > TableSize(row.type);
  // The table marks a level granted for a video with the price 1.
  const bool video = p == VIDEO_PRICE;
  Show(row.coinObj, playerLevel != 1 && (level <= LAST_BOUGHT_LEVEL || maxed));
  Show(row.button, playerLevel > row.minPlayerLevel);
  Show(row.freeObj, video);
  if (row.priceLabel) row.priceLabel->text = p == 0 ? Texts::Get("upgrade.max") : std::to_string(p);
  // A video level is clickable whatever the balance. The arrow tests the price again so that a row
  // at its maximum gets none, whatever HasMoney says about 0.
  const bool interactable = video || _pMgr->HasMoney(p);
  row.button->interactable = interactable;
  Show(row.arrow, p != 0 && interactable);
  row.button->SetEnabled(!maxed);
  if (!maxed) return;
  // Each refresh of a maxed row restarts the delay, so one row never has two triggers pending.
  row.maxTimer->Cancel();
  eng::Ref<eng::Button> button(row.button);
  TimerHandle* timer = row.maxTimer;
  *timer = TimerHandle(TimerEventMgr::Instance()->Add(
      MAX_TRIGGER_DELAY,
      [button, timer] {
        timer->Drop();
        if (!button) return;
        if (auto* anim = button->GetComponent<eng::Animator>()) anim->SetTrigger("Max");
      },
      TimeType::Scaled));
}

void HomeAttributePanel::OnFirstBoxUpGrade() { OnUpGrade(AttributeType::Box, Texts::Get("upgrade.no_money")); }
void HomeAttributePanel::OnSpeedUpGrade() { OnUpGrade(AttributeType::Speed, Texts::Get("upgrade.no_money2")); }
void HomeAttributePanel::OnOffLineUpGrade() { OnUpGrade(AttributeType::BonusPlus, Texts::Get("upgrade.no_money2")); }

void HomeAttributePanel::OnUpGrade(AttributeType type, const std::string& noMoneyTips) {
  if (!_pMgr) return;
  const int p = Price(type);
  if (p == 0) return;
  AlertManager* alerts = AlertManager::Instance();
  // The level picks the branch here, while FlushRow goes by the price 1. The two agree only if the
  // table prices the levels from 3 up to its end at VIDEO_PRICE.
  if (_pMgr->GetUpgradeLevel(type) > LAST_BOUGHT_LEVEL) {
    if (!alerts) return;
    // The answer comes later, when the panel may be gone, so the callback tests this reference
    // first.
    eng::Ref<HomeAttributePanel> self(this);
    alerts->OpenYesOrNoPanel(
        Texts::Get("upgrade.ad_tip"),
        [self, type](bool watched) {
          if (!self || !watched) return;
          self->Apply(type);
          self->FlushButtons();
        },
        Texts::Get("ad.complete"), Texts::Get("ad.failed"), true);
    return;
  }
  if (!_pMgr->HasMoney(p)) {
    if (alerts) alerts->OpenYesPanel(noMoneyTips, nullptr, "", true);
    return;
  }
  // The price was read before Apply because it depends on the current level.
  _pMgr->CostMoney(p);
  Apply(type);
  FlushButtons();
}

// Checks neither payment nor _pMgr; both are the caller's duty.
void HomeAttributePanel::Apply(AttributeType type) {
  switch (type) {
    case AttributeType::Box:
      _pMgr->FirstBoxUpGrade();
      return;
    case AttributeType::Speed:
      _pMgr->SpeedUpGrade();
      return;
    case AttributeType::BonusPlus:
      _pMgr->OfflineUpGrade();
      return;
  }
}

}  // namespace mc
