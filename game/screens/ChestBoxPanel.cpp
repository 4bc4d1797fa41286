/*
 * Builds the grid of chests from one pattern and keeps it in step with the player's save. On
 * opening, the recorded set is put on the chests first, then a routine reveals them one by one. A
 * tapped chest reports back through OnOpenChest, which hands prize and payout to PlayerManager;
 * the new total returns through CoinChangeEvent to the gold label. That subscription is made when
 * the panel opens and ended when it closes or is destroyed.
 */
#include "game/screens/ChestBoxPanel.h"

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/Texts.h"
#include "game/save/LocalClock.h"
#include "game/save/PlayerManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/GridPlacement.h"
#include "game/ui/PanelType.h"
#include "game/ui/Show.h"
#include "game/ui/UIManager.h"

namespace mc {

void ChestBoxPanel::OnCreate() {
  BasePanel::OnCreate();
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (itemObj) {
    grid = itemObj->transform()->parent();
    // The authored chest is the pattern; the nine are copies, hidden until they appear.
    itemObj->gameObject()->SetActive(false);
    for (int i = 0; i < CHEST_COUNT; ++i) {
      eng::SceneObject* made = world()->Instantiate(itemObj->gameObject(), grid.get());
      GridPlacement::Place(made->GetComponent<eng::RectTransform>(), i, CHEST_COUNT, GRID_COLUMNS, CELL_GAP);
      auto* chest = made->GetComponent<ChestBoxItem>();
      if (!chest) continue;
      chest->SetData([this](ChestBoxItem* c) { OnOpenChest(c); });
      // A chest's position in items is its index in the save record, so a changed creation order
      // would show recorded prizes on other chests.
      items.push_back(chest);
    }
  }
  if (adsAddKeysBtn) adsAddKeysBtn->onClick.Subscribe(this, [this] { OnAdsAddKeys(); });
  if (noAdsBtn) noAdsBtn->onClick.Subscribe(this, [this] { Close(); });
  if (closeBtn) {
    closeBtn->onClick.Subscribe(this, [this] { Close(); });
    Show(closeBtn.get(), false);
  }
  transform()->SetLocalPosition(eng::Vec3(0.f, 0.f, 100.f));
}

void ChestBoxPanel::OnDestroyed() {
  for (auto* b : {&adsAddKeysBtn, &noAdsBtn, &closeBtn})
    if (*b) (*b)->onClick.Unsubscribe(this);
  // The manager is looked up again instead of through pMgr, so nothing is called when GameManager
  // is already gone.
  GameManager* gm = GameManager::RawInstance();
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->CoinChangeEvent.Unsubscribe(this);
  pMgr = nullptr;
  BasePanel::OnDestroyed();
}

void ChestBoxPanel::OnPanelStartOpen(const std::any& obj) {
  closeParam = obj;
  adsLooked = false;
  if (pMgr) {
    pMgr->CoinChangeEvent.Subscribe(this, [this](int n) { OnChangeCoin(n); });
    // The event only brings later changes, so the label is filled once by hand.
    OnChangeCoin(pMgr->cache.Moneys);
  }
  Show(closeBtn.get(), adsLooked);
  ShowRecordedSet();
}

void ChestBoxPanel::ShowRecordedSet() {
  if (!pMgr) return;
  // Renew returning true means the record changed, and it is saved before the chests are drawn
  // from it.
  if (pMgr->chests.Renew(LocalClock::Now())) pMgr->Save(LocalClock::Timestamp());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    // The stored kind is the number of a BonusType, written by OnOpenChest, so renumbering that
    // enum would change the prizes in existing saves. A chest that is open on screen but absent
    // from the record is closed again, which also cancels its pending report.
    if (const auto prize = pMgr->chests.Opened(static_cast<int>(i)))
      items[i]->ShowOpened(static_cast<BonusType>(prize->kind), prize->num);
    else if (items[i]->Opened())
      items[i]->ShowClosed();
  }
}

void ChestBoxPanel::OnPanelOpenFinish() { StartRoutine(ShowChests()); }

// Waits until all the chests exist, then shows one every APPEAR_INTERVAL: with nine at 0.1 s, the
// last appears about 0.8 s after the first.
eng::Routine ChestBoxPanel::ShowChests() {
  while (static_cast<int>(items.size()) < CHEST_COUNT) co_await eng::WaitFrame{};
  for (auto& chest : items) {
    if (chest) chest->gameObject()->SetActive(true);
    co_await eng::WaitSeconds(APPEAR_INTERVAL);
  }
}

void ChestBoxPanel::OnPanelStartClose() {
  GameManager* gm = GameManager::RawInstance();
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->CoinChangeEvent.Unsubscribe(this);
  // The pointer form of any_cast gives null for an empty parameter or one of another type, and
  // then no panel follows.
  if (const PanelType* next = std::any_cast<PanelType>(&closeParam))
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(*next);
}

void ChestBoxPanel::OnOpenChest(ChestBoxItem* item) {
  if (!item || !pMgr) return;
  int index = 0;
  while (index < static_cast<int>(items.size()) && items[static_cast<std::size_t>(index)].get() != item) ++index;
  // Only money carries a payout; a bomb or hammer is recorded with a payout of 0.
  const bool coins = item->Type() == BonusType::Coin;
  // Recorded with its payout in one step: a chest paid is a chest open, also after a restart.
  pMgr->OpenChest(index, {static_cast<int>(item->Type()), item->BonusNum()}, coins ? item->BonusNum() : 0);
}

void ChestBoxPanel::OnChangeCoin(int n) {
  if (goldLabel) goldLabel->text = std::to_string(n);
}

void ChestBoxPanel::OnAdsAddKeys() {
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  // The answer may come after the panel is destroyed, so the callback tests this Ref first.
  // Declining leaves the close button hidden.
  eng::Ref<ChestBoxPanel> self(this);
  alerts->OpenAlertPanel(
      AlertType::YesOrNoMessage,
      [self](bool watched) {
        if (!self || !watched) return;
        self->adsLooked = true;
        Show(self->addKeyBtnObj.get(), false);
        Show(self->closeBtn.get(), true);
        if (self->pMgr) self->OnChangeCoin(self->pMgr->cache.Moneys);
      },
      Texts::Get("upgrade.ad_tip"), Texts::Get("ad.complete"), Texts::Get("ad.failed"), true, TipsPivot::Center);
}

void ChestBoxPanel::Close() {
  if (openClose) openClose->ClosePanel();
}

}  // namespace mc
