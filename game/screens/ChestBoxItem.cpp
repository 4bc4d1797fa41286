/*
 * Takes one chest from closed to opened to reported. A tap draws the prize and shows it at once,
 * while the callback given to SetData runs from a timer REPORT_DELAY later. The opened flag allows
 * one draw until ShowClosed resets it. ShowOpened and ShowClosed set the state from outside and
 * first cancel a report still pending.
 */
#include "game/screens/ChestBoxItem.h"

#include <cmath>

#include "game/core/Global.h"
#include "game/core/TimerEventMgr.h"

namespace mc {

// A draw of 0.695 rolls ⌈69.5⌉ = 70, a bomb; a draw of 0.842 rolls 85, a hammer. Skin is never
// returned.
BonusType ChestBoxItem::PrizeOf(int r) {
  if (r < 70) return BonusType::Coin;
  if (r < 85) return BonusType::Bomb;
  return BonusType::Hammer;
}

int ChestBoxItem::Roll() { return static_cast<int>(std::ceil(100.f * Global::GetRandom())); }

void ChestBoxItem::OnCreate() {
  button = GetComponent<eng::Button>();
  if (button) button->onClick.Subscribe(this, [this] { OpenChest(); });
}

void ChestBoxItem::OnDestroyed() {
  reportTimer.Cancel();
  reportTimer.Drop();
  if (button) button->onClick.Unsubscribe(this);
}

void ChestBoxItem::OpenChest() {
  if (opened) return;
  opened = true;
  type = PrizeOf(Roll());
  bonusNum = type == BonusType::Coin ? Global::CastleAtkCoinBonus() : 1;
  // ShowPrize reads type and bonusNum, so both must be set before it.
  ShowPrize();
  if (Anim) Anim->SetTrigger("open");
  // The chest may be destroyed before the timer fires, so the callback holds a Ref and tests it
  // instead of using this.
  eng::Ref<ChestBoxItem> self(this);
  reportTimer = TimerHandle(TimerEventMgr::Instance()->Add(
      REPORT_DELAY,
      [self] {
        if (!self) return;
        self->reportTimer.Drop();
        if (self->callBack) self->callBack(self.get());
      },
      TimeType::Scaled));
}

void ChestBoxItem::ShowOpened(BonusType type_, int bonusNum_) {
  reportTimer.Cancel();
  reportTimer.Drop();
  opened = true;
  type = type_;
  bonusNum = bonusNum_;
  ShowPrize();
}

void ChestBoxItem::ShowClosed() {
  reportTimer.Cancel();
  reportTimer.Drop();
  opened = false;
  bonusNum = 0;
  if (cardItemImg) cardItemImg->gameObject()->SetActive(false);
  if (itemNum) itemNum->gameObject()->SetActive(false);
  if (closedObj) closedObj->SetActive(true);
  if (button) button->SetEnabled(true);
}

void ChestBoxItem::ShowPrize() {
  if (cardItemImg) {
    cardItemImg->sprite = type == BonusType::Coin ? coinIcon : type == BonusType::Bomb ? bombIcon : hammerIcon;
    cardItemImg->color = type == BonusType::Coin ? coinColor : type == BonusType::Bomb ? bombColor : hammerColor;
    cardItemImg->uvRect = type == BonusType::Coin ? coinUv : type == BonusType::Bomb ? bombUv : hammerUv;
    cardItemImg->gameObject()->SetActive(true);
  }
  if (closedObj) closedObj->SetActive(false);
  if (itemNum) {
    itemNum->text = "+" + std::to_string(bonusNum);
    itemNum->gameObject()->SetActive(true);
  }
  if (button) button->SetEnabled(false);
}

}  // namespace mc
