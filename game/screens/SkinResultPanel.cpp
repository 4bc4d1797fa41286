/*
 * Offers one random locked skin and settles the offer when the panel closes. Opening draws the
 * offer from the player manager and shows its icon or drawing; a watched video unlocks and wears
 * it, then closes the panel. Both buttons end in OnClickClose, and OnPanelStartClose reports back
 * to the player manager whether or not the skin was taken. Drawings load asynchronously and are
 * matched to the current offer by a request number.
 */
#include "game/screens/SkinResultPanel.h"

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/ResourceManager.h"
#include "game/core/Texts.h"
#include "game/save/PlayerManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/Show.h"

namespace mc {

void SkinResultPanel::OnCreate() {
  BasePanel::OnCreate();
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (adsBtn) adsBtn->onClick.Subscribe(this, [this] { OnAdsBtnClick(); });
  if (noThanksBtn) noThanksBtn->onClick.Subscribe(this, [this] { OnClickClose(); });
}

void SkinResultPanel::OnDestroyed() {
  if (adsBtn) adsBtn->onClick.Unsubscribe(this);
  if (noThanksBtn) noThanksBtn->onClick.Unsubscribe(this);
  pMgr = nullptr;
  BasePanel::OnDestroyed();
}

void SkinResultPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  // Cleared first, so an offer from an earlier opening cannot survive the early return.
  curSkinData.reset();
  if (!pMgr) return;
  curSkinData = pMgr->GetRandomSkinData();
  const bool moto = pMgr->skinBonusType == SkinBonusType::MotoSkin;
  if (NameLabel) NameLabel->text = Texts::Get(!curSkinData ? "skin_reward.all_owned" : moto ? "skin_reward.new_moto" : "skin_reward.new_skin");
  if (adsBtnLabel) adsBtnLabel->text = Texts::Get(moto ? "skin_reward.claim_moto" : "skin_reward.claim_skin");
  // With every skin of the kind open there is nothing to offer: only "no thanks" remains.
  Show(adsBtn.get(), curSkinData.has_value());
  // Id 0 stands for no offer; when no config row matches, the icon is left blank.
  ShowSkin(moto, curSkinData ? curSkinData->Id : 0);
}

void SkinResultPanel::DropDrawing() {
  // Raised even when no drawing stands, because one may still be loading and must be discarded on
  // arrival.
  ++drawingRequest;
  if (drawing) world()->Destroy(drawing.get());
  drawing = nullptr;
}

void SkinResultPanel::ShowSkin(bool moto, int id) {
  // Must precede the copy of drawingRequest below, or the new request would be outdated at once.
  DropDrawing();
  drawingKey.clear();
  if (!skinIcon) return;
  std::string icon, body;
  if (ConfigManager* cm = ConfigManager::Instance()) {
    if (moto) {
      if (auto* row = cm->GetContainer<MotoSkinConfigContainer>()->GetDataBean(id, false)) {
        icon = row->icon;
        body = row->prefabName;
      }
    } else if (auto* row = cm->GetContainer<SkinConfigContainer>()->GetDataBean(id, false)) {
      icon = row->icon;
      body = row->prefabName;
    }
  }
  eng::Assets* assets = eng::Assets::Of(world());
  const bool hasIcon = !icon.empty() && assets && assets->Has(icon);
  skinIcon->sprite = hasIcon ? icon : "";
  if (hasIcon || body.empty()) return;
  // Kept even when the content lacks the drawing, so DrawingKey() still tells which one was looked
  // for.
  drawingKey = "SkinDrawing_" + body;
  if (!assets || !assets->Has(drawingKey)) return;  // no drawing in this content: the icon stays blank
  const int request = drawingRequest;
  eng::Ref<SkinResultPanel> self(this);
  ResourceManager::Instance()->CreatInstanceAsync(
      drawingKey,
      [self, request](eng::SceneObject* made, const std::any&) {
        if (!made) return;
        // Reached late if the panel was closed or reopened during the load; the object then has no
        // owner and is destroyed here.
        if (!self || !self->skinIcon || request != self->drawingRequest) {
          made->world()->Destroy(made);
          return;
        }
        made->transform()->SetParent(self->skinIcon->transform(), false);
        self->drawing = made;
      },
      nullptr);
}

void SkinResultPanel::OnAdsBtnClick() {
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts || !curSkinData) return;
  eng::Ref<SkinResultPanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("skin_reward.ad_tip"),
      [self](bool watched) {
        if (!self || !watched || !self->pMgr || !self->curSkinData) return;
        // A video that finishes after the panel has closed grants nothing, as the closing has
        // already been reported.
        if (!self->openClose || !self->openClose->IsOpen) return;
        const int id = self->curSkinData->Id;
        if (self->pMgr->skinBonusType == SkinBonusType::MotoSkin) {
          // Unlocked before it is worn, so the save does not name a locked skin as the current
          // one.
          self->pMgr->MotoSkinUnlock(id);
          self->pMgr->MotoSkinChange(id);
        } else {
          self->pMgr->SkinUnlock(id);
          self->pMgr->SkinChange(id);
        }
        self->OnClickClose();
      },
      Texts::Get("ad.watched2"), Texts::Get("ad.failed"), true);
}

void SkinResultPanel::OnClickClose() {
  if (openClose) openClose->ClosePanel();
}

// Dropping the drawing also cancels one still loading, so it cannot attach to a closed panel.
void SkinResultPanel::OnPanelStartClose() {
  DropDrawing();
  if (pMgr) pMgr->SkinResultCallBack();
}

}  // namespace mc
