#pragma once
// The skin collection, one behaviour for both panels: character skins (`SkinPanel`) and
// motorbike skins (`MotoSkinPanel`), chosen by `skinType`. Pages of tiles with paging by
// toggles, buttons and drags; picking an open skin wears it; a random locked skin of the page
// can be unlocked for money (or a video when money is short); a video pays coins.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/screens/SkinPages.h"
#include "game/screens/SkinType.h"
#include "game/ui/BasePanel.h"
#include "game/ui/EffParticleMove.h"

namespace mc {

class GlobalConfigBean;
class PlayerManager;

class SkinPanel : public BasePanel {
 public:
  static constexpr float SELECT_COOLDOWN = 0.5f;
  static constexpr float SCROLL_SPEED = 5.f;
  static constexpr float PREVIEW_SCALE = 0.4f;
  // A drag shorter than this part of the scroll range snaps back to its page.
  static constexpr float PAGE_DRAG = 0.037f;

  SkinType skinType = SkinType::CharaSkin;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::UiImage> selectedIcon;
  eng::Ref<eng::Button> backBtn;
  eng::Ref<eng::Button> randomUnlockBtn;
  eng::Ref<eng::Button> getCoinAdsBtn;
  eng::Ref<eng::Text> goldLabel;
  eng::Ref<eng::Text> randomPrice;
  eng::Ref<eng::Text> adsCoinBonus;
  std::vector<eng::Ref<eng::Toggle>> pageBtns;
  std::vector<float> pagesPos;
  std::vector<eng::Ref<SkinPages>> pages;
  eng::Ref<EffParticleMove> EffMoneyEff;
  eng::Ref<eng::SceneObject> Form;
  // The controls bound to RandomSkin, close, OnPreviousPageChange and OnNextPageChange.
  eng::Ref<eng::Button> formVideoBtn;
  eng::Ref<eng::Button> formCloseBtn;
  eng::Ref<eng::Button> previousPageBtn;
  eng::Ref<eng::Button> nextPageBtn;

  static void Reflect(eng::TypeBuilder<SkinPanel>& b) {
    b.Field("skinType", &SkinPanel::skinType)
        .Field("scrollRect", &SkinPanel::scrollRect)
        .Field("selectedIcon", &SkinPanel::selectedIcon)
        .Field("backBtn", &SkinPanel::backBtn)
        .Field("randomUnlockBtn", &SkinPanel::randomUnlockBtn)
        .Field("getCoinAdsBtn", &SkinPanel::getCoinAdsBtn)
        .Field("goldLabel", &SkinPanel::goldLabel)
        .Field("randomPrice", &SkinPanel::randomPrice)
        .Field("adsCoinBonus", &SkinPanel::adsCoinBonus)
        .Field("pageBtns", &SkinPanel::pageBtns)
        .Field("pagesPos", &SkinPanel::pagesPos)
        .Field("pages", &SkinPanel::pages)
        .Field("EffMoneyEff", &SkinPanel::EffMoneyEff)
        .Field("Form", &SkinPanel::Form)
        .Field("formVideoBtn", &SkinPanel::formVideoBtn)
        .Field("formCloseBtn", &SkinPanel::formCloseBtn)
        .Field("previousPageBtn", &SkinPanel::previousPageBtn)
        .Field("nextPageBtn", &SkinPanel::nextPageBtn);
  }

  int Index() const { return index; }
  float ScrollTarget() const { return scrollHoriPos; }
  int Price() const;
  int AdsBonus() const;

  void RandomSkin();
  void close();
  eng::SceneObject* getForm() const { return Form.get(); }
  void OnPreviousPageChange();
  void OnNextPageChange();
  void OnBeginDrag();
  void ScrollViewChange();
  void OnBackBtnClick();
  void OnAdsBtnClick();
  void OnClickRandomUnlockSkin();
  void OnClickToggleBtn(int n);
  void OnSelectChange(int id_, SkinItem::ResultCallback cb_);
  void OnCoinChange(int n_);

  void OnCreate() override;
  bool OnBackKey() override {
    OnBackBtnClick();
    return true;
  }
  void OnDestroyed() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelStartClose() override;

 private:
  std::vector<SkinData>& SkinList();
  int CurrentId() const;
  void PageChange();
  // Unlocks a random locked tile of the current page (or, when it has none, of the first page
  // that has one) and starts its animation. False when every skin is already open.
  bool StartRandomUnlock();
  void ShowSelected(int id_);
  // The worn skin's drawing ("SkinDrawing_" and its template) under the preview icon.
  void ShowPreviewDrawing(const std::string& body);
  void Bind();
  void Unbind();

  PlayerManager* pMgr = nullptr;
  const GlobalConfigBean* config = nullptr;
  int index = 0;
  float scrollHoriPos = 0;
  bool isDraging = false;
  float onClickDely = 0;
  int animatingPage = -1;
  std::string previewKey;
  eng::Ref<eng::SceneObject> previewDrawing;
  int previewRequest = 0;  // a drawing that arrives after a newer request is dropped
};

}  // namespace mc
