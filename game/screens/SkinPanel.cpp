/*
 * Drives the collection screen from the save: opening copies the saved skin list into the page
 * tiles, then taps, paging and unlocks change either the save or one page index. Tile taps come
 * through the pages' events into OnSelectChange, which saves the worn skin, refreshes the preview
 * and flushes the pages. Paging sets index and a scroll target, and OnLateUpdate eases the view
 * towards it. Click handlers live from OnCreate to OnDestroyed, the coin and tile subscriptions
 * from open to close. Video answers and drawings arrive later, in callbacks that test their Ref
 * before touching the panel.
 */
#include "game/screens/SkinPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/Texts.h"
#include "game/save/PlayerManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/Show.h"

namespace mc {

// A missing manager or config row leaves pMgr or config null; the handlers test for that before
// they use the save or the prices.
void SkinPanel::OnCreate() {
  BasePanel::OnCreate();
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (ConfigManager* cm = ConfigManager::Instance())
    config = cm->GetContainer<GlobalConfigContainer>()->GetDataBean(1, false);
  if (backBtn) backBtn->onClick.Subscribe(this, [this] { OnBackBtnClick(); });
  if (getCoinAdsBtn) getCoinAdsBtn->onClick.Subscribe(this, [this] { OnAdsBtnClick(); });
  if (randomUnlockBtn) randomUnlockBtn->onClick.Subscribe(this, [this] { OnClickRandomUnlockSkin(); });
  if (formVideoBtn) formVideoBtn->onClick.Subscribe(this, [this] { RandomSkin(); });
  if (formCloseBtn) formCloseBtn->onClick.Subscribe(this, [this] { close(); });
  if (previousPageBtn) previousPageBtn->onClick.Subscribe(this, [this] { OnPreviousPageChange(); });
  if (nextPageBtn) nextPageBtn->onClick.Subscribe(this, [this] { OnNextPageChange(); });
  if (scrollRect) {
    scrollRect->onBeginDrag.Subscribe(this, [this](const eng::PointerEventData&) { OnBeginDrag(); });
    scrollRect->onEndDrag.Subscribe(this, [this](const eng::PointerEventData&) { ScrollViewChange(); });
  }
  if (adsCoinBonus) adsCoinBonus->text = std::to_string(AdsBonus());
  for (std::size_t n = 0; n < pageBtns.size(); ++n)
    if (pageBtns[n])
      pageBtns[n]->onValueChanged.Subscribe(this, [this, n](bool on) {
        // A toggle that is switched off reports as well; acting on that would page back to the one
        // being left.
        if (on) OnClickToggleBtn(static_cast<int>(n));
      });
  Show(Form.get(), false);
}

void SkinPanel::OnDestroyed() {
  // The handlers capture a raw this, so their subscriptions have to go before the panel does.
  Unbind();
  for (auto* b : {&backBtn, &getCoinAdsBtn, &randomUnlockBtn, &formVideoBtn, &formCloseBtn, &previousPageBtn,
                  &nextPageBtn})
    if (*b) (*b)->onClick.Unsubscribe(this);
  if (scrollRect) {
    scrollRect->onBeginDrag.Unsubscribe(this);
    scrollRect->onEndDrag.Unsubscribe(this);
  }
  for (auto& t : pageBtns)
    if (t) t->onValueChanged.Unsubscribe(this);
  pMgr = nullptr;
  BasePanel::OnDestroyed();
}

int SkinPanel::Price() const { return config ? config->RandomSkinPrice : 0; }
int SkinPanel::AdsBonus() const { return config ? config->SkinAdsBonus : 0; }

// Returns the save's own list, so growing it through this reference grows the save. It
// dereferences pMgr, so the caller checks that first.
std::vector<SkinData>& SkinPanel::SkinList() {
  return skinType == SkinType::MotoSkin ? pMgr->cache.MotoSkinDataList : pMgr->cache.SkinDataList;
}

int SkinPanel::CurrentId() const {
  if (!pMgr) return 0;
  return skinType == SkinType::MotoSkin ? pMgr->cache.curMotoSkinId : pMgr->cache.curSkinId;
}

void SkinPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  if (!pMgr) return;
  pMgr->CoinChangeEvent.Subscribe(this, [this](int n) { OnCoinChange(n); });
  // The event reports changes, so the label is filled once by hand with the present balance.
  OnCoinChange(pMgr->cache.Moneys);
  if (randomPrice) randomPrice->text = std::to_string(Price());
  std::vector<SkinData>& list = SkinList();
  for (auto& page : pages) {
    if (!page) continue;
    // The page's position in pages gives its first skin: with 9 tiles a page, page 2 starts at
    // entry 18. This relies on the pages having equal tile counts.
    const std::size_t first = static_cast<std::size_t>(&page - pages.data()) * page->items.size();
    std::vector<SkinData> data;
    for (std::size_t k = 0; k < page->items.size(); ++k) {
      const std::size_t i = first + k;
      // A list shorter than the tiles grows with locked entries numbered after its end.
      while (list.size() <= i) list.push_back({static_cast<int>(list.size()) + 1, false});
      // With 5 saved entries and i = 5, the loop above has added one entry with id 6, so list[i]
      // exists here.
      data.push_back(list[i]);
    }
    page->Init(data, skinType, CurrentId());
  }
  // Comes after Init because the preview may take its colour from a tile, found by the id that
  // Init gave it.
  ShowSelected(CurrentId());
  Bind();
  // index outlives a close, so the panel reopens on the page last shown.
  PageChange();
}

void SkinPanel::Bind() {
  for (auto& page : pages)
    if (page)
      page->SelectItemEvent.Subscribe(this, [this](int id, SkinItem::ResultCallback cb) {
        OnSelectChange(id, std::move(cb));
      });
}

void SkinPanel::Unbind() {
  for (auto& page : pages) {
    if (!page) continue;
    page->SelectItemEvent.Unsubscribe(this);
    page->UnItemsClickEvent();
  }
}

void SkinPanel::OnPanelStartClose() {
  // A disabled unlock button doubles as the sign that an unlock animation is running.
  if (randomUnlockBtn && !randomUnlockBtn->interactable) {
    // Paid and unlocked at the start: closing only cuts the show short.
    const int p = animatingPage >= 0 ? animatingPage : index;
    if (p < static_cast<int>(pages.size()) && pages[static_cast<std::size_t>(p)])
      pages[static_cast<std::size_t>(p)]->StopRandomAnim();
    randomUnlockBtn->interactable = true;
  }
  animatingPage = -1;
  GameManager* gm = GameManager::RawInstance();
  if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->CoinChangeEvent.Unsubscribe(this);
  Unbind();
  onClickDely = 0;
}

void SkinPanel::OnUpdate() {
  // May end slightly below zero, which is why the cooldown is tested with > 0.
  if (onClickDely > 0) onClickDely -= world()->time().deltaTime;
}

void SkinPanel::OnLateUpdate() {
  // While a finger drags the view, easing would pull against it.
  if (isDraging || !scrollRect) return;
  const float x = scrollRect->horizontalNormalizedPosition();
  // Each frame covers a share of the remaining distance: about 0.08 of it at 60 frames a second.
  // The cap at 1 matters for frames longer than 0.2 s, which would otherwise overshoot the target.
  const float t = std::min(1.f, world()->time().deltaTime * SCROLL_SPEED);
  scrollRect->SetHorizontalNormalizedPosition(x + (scrollHoriPos - x) * t);
}

void SkinPanel::ShowSelected(int id_) {
  if (!selectedIcon) return;
  std::string icon, body;
  if (ConfigManager* cm = ConfigManager::Instance()) {
    if (skinType == SkinType::MotoSkin) {
      if (auto* row = cm->GetContainer<MotoSkinConfigContainer>()->GetDataBean(id_, false)) {
        icon = row->icon;
        body = row->prefabName;
      }
    } else if (auto* row = cm->GetContainer<SkinConfigContainer>()->GetDataBean(id_, false)) {
      icon = row->icon;
      body = row->prefabName;
    }
  }
  eng::Assets* assets = eng::Assets::Of(world());
  // A configured name is not enough; the content must hold the sprite too.
  const bool hasIcon = !icon.empty() && assets && assets->Has(icon);
  selectedIcon->sprite = hasIcon ? icon : "";
  if (hasIcon) {
    // Drops the drawing of the skin shown before. The colour is then reset, because showing a
    // drawing leaves the icon transparent.
    ShowPreviewDrawing("");
    selectedIcon->color = SkinItem::unLockColor;
    return;
  }
  // Without an icon the preview shows the skin's drawing, over its main colour while the
  // content has no drawing either.
  ShowPreviewDrawing(body);
  // ShowPreviewDrawing has just set previewKey, so it must run before this test. A null page
  // contributes an empty tile list.
  if (previewKey.empty())
    for (auto& page : pages)
      for (auto& tile : page ? page->items : std::vector<eng::Ref<SkinItem>>{})
        if (tile && tile->GetId() == id_) selectedIcon->color = tile->MainColor();
}

// Replaces the preview's drawing. An empty body, or one whose drawing the content lacks, gives an
// empty key and just removes the current drawing.
void SkinPanel::ShowPreviewDrawing(const std::string& body) {
  eng::Assets* assets = eng::Assets::Of(world());
  std::string key = body.empty() ? std::string() : "SkinDrawing_" + body;
  if (!key.empty() && (!assets || !assets->Has(key))) key.clear();
  // The same key is skipped only if there is nothing to load or its drawing already stands; a load
  // still under way is requested again.
  if (key == previewKey && (key.empty() || previewDrawing)) return;
  // Raised before anything else changes, so a drawing still loading for the earlier request no
  // longer matches and is destroyed on arrival.
  ++previewRequest;
  if (previewDrawing) world()->Destroy(previewDrawing.get());
  previewDrawing = nullptr;
  previewKey = key;
  if (key.empty() || !ResourceManager::Instance()) return;
  // Zero alpha hides the icon's own image, which has no sprite here, behind the drawing.
  selectedIcon->color = eng::Vec4(1.f, 1.f, 1.f, 0.f);
  const int request = previewRequest;
  eng::Ref<SkinPanel> self(this);
  ResourceManager::Instance()->CreatInstanceAsync(
      key,
      [self, request](eng::SceneObject* made, const std::any&) {
        if (!made) return;
        // If request 3 is still loading when request 4 starts, the result of 3 lands here with 3
        // != 4 and is discarded.
        if (!self || !self->selectedIcon || request != self->previewRequest) {
          made->world()->Destroy(made);
          return;
        }
        made->transform()->SetParent(self->selectedIcon->transform(), false);
        // The drawings are made for the skin reward's 360-unit icon; the preview is smaller.
        made->transform()->SetLocalScale(eng::Vec3(PREVIEW_SCALE, PREVIEW_SCALE, 1.f));
        self->previewDrawing = made;
      },
      nullptr);
}

// Wears the skin id_. The callback hears false during the cooldown and true after a change; it is
// not called when the skin is already worn, and it may be empty.
void SkinPanel::OnSelectChange(int id_, SkinItem::ResultCallback cb_) {
  if (!pMgr) return;
  if (onClickDely > 0) {
    LogUtils::LogFormat("SkinPanel: selection cooling down, {0} s left", onClickDely);
    if (AlertManager* alerts = AlertManager::Instance()) alerts->OpenSimpleTips(Texts::Get("skins.too_fast"));
    if (cb_) cb_(false);
    return;
  }
  if (id_ == CurrentId()) return;
  if (skinType == SkinType::MotoSkin)
    pMgr->MotoSkinChange(id_);
  else
    pMgr->SkinChange(id_);
  ShowSelected(id_);
  if (cb_) cb_(true);
  onClickDely = SELECT_COOLDOWN;
  // The skin worn before may sit on another page, so all pages are told of the new id.
  for (auto& page : pages)
    if (page) page->Flush(id_);
}

bool SkinPanel::StartRandomUnlock() {
  if (pages.empty()) return false;
  int p = index;
  std::vector<SkinItem*> candidates =
      index < static_cast<int>(pages.size()) && pages[static_cast<std::size_t>(index)]
          ? pages[static_cast<std::size_t>(index)]->LockedTiles()
          : std::vector<SkinItem*>{};
  // A page with everything open hands the unlock to the first page that still has a locked skin.
  for (std::size_t k = 0; candidates.empty() && k < pages.size(); ++k) {
    // The loop stops at the first page that yields candidates, leaving p on it. If page 1 is fully
    // open and page 0 is not, p goes from 1 to 0 and the view follows below.
    if (!pages[k]) continue;
    candidates = pages[k]->LockedTiles();
    p = static_cast<int>(k);
  }
  if (candidates.empty()) return false;
  if (p != index) {
    index = p;
    PageChange();
  }
  SkinItem* pick = candidates[static_cast<std::size_t>(world()->random().Range(0, static_cast<int>(candidates.size())))];
  const int id = pick->GetId();
  // Disabled before Unlock is called, since the callback given to Unlock enables it again.
  if (randomUnlockBtn) randomUnlockBtn->interactable = false;
  // The save is changed before the animation starts, so cutting the animation short cannot lose
  // the skin.
  if (skinType == SkinType::MotoSkin)
    pMgr->MotoSkinUnlock(id);
  else
    pMgr->SkinUnlock(id);
  animatingPage = p;
  eng::Ref<SkinPanel> self(this);
  pages[static_cast<std::size_t>(p)]->Unlock(id, [self] {
    if (!self) return;
    if (self->randomUnlockBtn) self->randomUnlockBtn->interactable = true;
    self->animatingPage = -1;
  });
  return true;
}

void SkinPanel::OnClickRandomUnlockSkin() {
  if (!pMgr) return;
  // A balance equal to the price is enough. Below it, the form opens and offers the video instead.
  if (pMgr->cache.Moneys < Price()) {
    LogUtils::Log("金币不足");
    Show(Form.get(), true);
    return;
  }
  if (!StartRandomUnlock()) {
    if (AlertManager* alerts = AlertManager::Instance()) alerts->OpenSimpleTips(Texts::Get("skins.all_unlocked"));
    return;
  }
  // Charged only after an unlock has started, so a player with nothing left to unlock pays
  // nothing.
  pMgr->CostMoney(Price());
}

void SkinPanel::RandomSkin() {
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  eng::Ref<SkinPanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("ad.play"),
      [self](bool watched) {
        if (!self || !watched || !self->pMgr) return;
        Show(self->Form.get(), false);
        // An unlock may have been started while the video prompt was up.
        if (self->randomUnlockBtn && !self->randomUnlockBtn->interactable) return;  // one show at a time
        self->StartRandomUnlock();
      },
      Texts::Get("ad.played"), Texts::Get("ad.play_failed"), true);
}

void SkinPanel::close() { Show(Form.get(), false); }

void SkinPanel::OnAdsBtnClick() {
  if (getCoinAdsBtn) getCoinAdsBtn->interactable = false;
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  eng::Ref<SkinPanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("ad.play"),
      [self](bool watched) {
        if (!self || !watched) return;
        // The amount is captured by value and pay looks the manager up anew, so the payment does
        // not need this panel to exist when the coins land.
        const int amount = self->AdsBonus();
        auto pay = [amount] {
          GameManager* gm = GameManager::Instance();
          if (auto* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) pm->AddMoney(amount);
        };
        // Paid when the coins land, or at once when the burst has no coin to fly.
        auto arrived = [pay](EffParticleMove*) { pay(); };
        if (self->EffMoneyEff)
          self->EffMoneyEff->RePlay(eng::Vec2(0.f, 0.f), arrived, arrived);
        else
          pay();
        if (self->getCoinAdsBtn) self->getCoinAdsBtn->interactable = true;
      },
      Texts::Get("ad.played"), Texts::Get("ad.play_failed"), true);
}

void SkinPanel::OnClickToggleBtn(int n) {
  index = n;
  if (n >= 0 && n < static_cast<int>(pagesPos.size())) scrollHoriPos = pagesPos[static_cast<std::size_t>(n)];
  PageChange();
}

// Brings the toggle and the scroll target in line with index. If SetIsOn raises the toggle's
// event, OnClickToggleBtn stores the same index again. An index outside either list skips that
// part.
void SkinPanel::PageChange() {
  if (index >= 0 && index < static_cast<int>(pageBtns.size()) && pageBtns[static_cast<std::size_t>(index)])
    pageBtns[static_cast<std::size_t>(index)]->SetIsOn(true);
  if (index >= 0 && index < static_cast<int>(pagesPos.size())) scrollHoriPos = pagesPos[static_cast<std::size_t>(index)];
}

void SkinPanel::OnPreviousPageChange() {
  // The inner max keeps the upper bound at 0 when there are no page buttons, since clamp needs low
  // <= high.
  index = std::clamp(index - 1, 0, std::max(0, static_cast<int>(pageBtns.size()) - 1));
  PageChange();
}

void SkinPanel::OnNextPageChange() {
  index = std::clamp(index + 1, 0, std::max(0, static_cast<int>(pageBtns.size()) - 1));
  PageChange();
}

void SkinPanel::OnBeginDrag() { isDraging = true; }

void SkinPanel::ScrollViewChange() {
  isDraging = false;
  if (!scrollRect || index < 0 || index >= static_cast<int>(pagesPos.size())) return;
  const float pos = scrollRect->horizontalNormalizedPosition();
  const float d = pagesPos[static_cast<std::size_t>(index)] - pos;
  const int last = std::max(0, static_cast<int>(pageBtns.size()) - 1);
  // d is positive when the view was dragged towards the start. With the page at 0.5, releasing at
  // 0.45 gives 0.05 and goes one page back, while 0.48 gives 0.02 and returns to the same page. A
  // drag moves at most one page, however long it is.
  if (d > PAGE_DRAG) index = std::max(0, index - 1);
  if (d < -PAGE_DRAG) index = std::min(last, index + 1);
  PageChange();
  LogUtils::LogFormat("SkinPanel: drag ended at {0}, page {1}", pos, index);
}

void SkinPanel::OnBackBtnClick() {
  if (MainSceneUIManager* router = MainSceneUIManager::Instance())
    router->OpenTargetSystem(SystemType::None);
}

void SkinPanel::OnCoinChange(int n_) {
  if (goldLabel) goldLabel->text = std::to_string(n_);
}

}  // namespace mc
