/*
 * Builds one calendar item per configured row, then keeps the items, the claim button and the
 * countdown in step with the daily reward state held by PlayerManager. FlushUI is the centre:
 * opening the panel, a claim and the countdown reaching zero all go through it, and it decides
 * afresh what to show. While no reward is due, a repeating timer drives TimeTick, which calls
 * FlushUI once the wait is over. The coin subscription and the timer belong to the open panel and
 * end when it starts to close.
 */
#include "game/screens/RewardPanel.h"

#include <chrono>
#include <cstdio>

#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/RewardConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/save/LocalClock.h"
#include "game/save/PlayerManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/GridPlacement.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/Show.h"

namespace mc {

namespace {
// Hours are not wrapped into days: 3661 seconds give "01:01:01" and 90000 give "25:00:00".
std::string Clock(std::chrono::seconds left) {
  const long long s = left.count();
  char out[32];
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return out;
}
}  // namespace

void RewardPanel::OnCreate() {
  BasePanel::OnCreate();
  ConfigManager* cm = ConfigManager::Instance();
  config = cm ? cm->GetContainer<RewardConfigContainer>() : nullptr;
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (itemPrefab && config) {
    eng::Transform* parent = itemGroup ? itemGroup.get() : itemPrefab->transform()->parent();
    const int count = static_cast<int>(config->GetList().size());
    for (const auto& row : config->GetList()) {
      eng::SceneObject* made = world()->Instantiate(itemPrefab->gameObject(), parent);
      // The cell index is the number of items kept so far, so it matches the item's later position
      // in the list.
      GridPlacement::Place(made->GetComponent<eng::RectTransform>(), static_cast<int>(items.size()), count,
                           ROW_COLUMNS, CELL_GAP);
      made->SetActive(true);
      auto* item = made->GetComponent<RewardItem>();
      if (!item) continue;
      item->SetData(*row, false, false);
      items.push_back(item);
    }
  }
  if (getBtn) getBtn->onClick.Subscribe(this, [this] { OnClickGetReward(); });
  if (backBtn) backBtn->onClick.Subscribe(this, [this] { OnBack(); });
  if (nothanksBtn) nothanksBtn->onClick.Subscribe(this, [this] { OnBack(); });
  if (adsBtn) adsBtn->onClick.Subscribe(this, [this] { OnAdsBtnGetReward(); });
}

void RewardPanel::OnDestroyed() {
  StopTimer();
  for (auto* b : {&getBtn, &backBtn, &nothanksBtn, &adsBtn})
    if (*b) (*b)->onClick.Unsubscribe(this);
  // The manager is looked up again because pMgr is a raw pointer and cannot tell whether its
  // target still exists. This repeats the unsubscribe of OnPanelStartClose for a panel destroyed
  // while open.
  GameManager* gm = GameManager::RawInstance();
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->CoinChangeEvent.Unsubscribe(this);
  pMgr = nullptr;
  BasePanel::OnDestroyed();
}

void RewardPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  if (pMgr) pMgr->CoinChangeEvent.Subscribe(this, [this](int n) {
    if (goldLabel) goldLabel->text = std::to_string(n);
  });
  // Comes after subscribing: the event reports later changes, while FlushUI fills in the present
  // balance.
  FlushUI();
}

void RewardPanel::OnPanelStartClose() {
  StopTimer();
  if (pMgr) pMgr->CoinChangeEvent.Unsubscribe(this);
}

void RewardPanel::StopTimer() {
  timer.Cancel();
  timer.Drop();
}

void RewardPanel::FlushUI() {
  if (!pMgr) return;
  const LocalClock::TimePoint now = LocalClock::Now();
  const bool due = pMgr->dailyReward.Due(now);
  // Stopped in both cases, so repeated refreshes never leave two countdowns running. This may be
  // reached from the timer's own tick.
  StopTimer();
  if (due) {
    if (timeLabel) timeLabel->text = "00:00:00";
    Show(countDown.get(), false);
  } else {
    Show(countDown.get(), true);
    // Fills in the label at once instead of leaving old text there until the timer first fires.
    TimeTick();
    eng::Ref<RewardPanel> self(this);
    timer = TimerHandle(TimerEventMgr::Instance()->Add(
        0.f,
        [self] {
          if (self) self->TimeTick();
        },
        -1, 1.f, TimeType::Unscaled));
  }
  Show(getBtn.get(), due);
  Show(freeObj.get(), due);
  if (goldLabel) goldLabel->text = std::to_string(pMgr->cache.Moneys);
  const int next = pMgr->dailyReward.NextRow(static_cast<int>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    const int row = static_cast<int>(i);
    // With next at 2 and a reward due, rows 0 and 1 get (true, false), row 2 gets (false, true)
    // and later rows get (false, false). Before it is due, row 2 gets (false, false) as well.
    items[i]->SetData(items[i]->Data(), row < next, row == next && due);
  }
}

// FlushUI calls this when nothing is due, and this calls FlushUI at zero, so Due must turn true
// once TimeLeft reaches zero or the two would keep calling each other.
void RewardPanel::TimeTick() {
  if (!pMgr) return;
  const auto left = pMgr->dailyReward.TimeLeft(LocalClock::Now());
  if (timeLabel) timeLabel->text = Clock(left);
  // The day is up while the calendar is open: offer the claim now.
  if (left.count() == 0 && countDown && countDown->activeSelf()) FlushUI();
}

void RewardPanel::OnClickGetReward() {
  // An empty calendar has to stop here, since next is used as an index below.
  if (!pMgr || items.empty()) return;
  const int next = pMgr->dailyReward.NextRow(static_cast<int>(items.size()));
  if (!items[static_cast<std::size_t>(next)]) return;
  if (pMgr->ClaimDailyReward(items[static_cast<std::size_t>(next)]->Data())) items[static_cast<std::size_t>(next)]->Geted();
  // Runs after a refused claim too, so the buttons and marks again follow the saved state.
  FlushUI();
}

void RewardPanel::OnAdsBtnGetReward() {
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  alerts->OpenYesOrNoPanel(
      "播放广告", [](bool) {}, "播放完成", "播放未完成", true);
}

void RewardPanel::OnBack() {
  if (MainSceneUIManager* router = MainSceneUIManager::Instance())
    router->OpenTargetSystem(SystemType::None);
  else if (openClose)
    openClose->ClosePanel();
}

}  // namespace mc
