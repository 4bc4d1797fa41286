#pragma once
// The side bar of the home state: daily reward, chest and skin entries with their badges.
#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"

namespace mc {

class PlayerManager;

class HomeMiddleBarPanel : public BasePanel {
 public:
  eng::Ref<eng::SceneObject> dailyRewardObj;
  eng::Ref<eng::SceneObject> castieObj;
  eng::Ref<eng::SceneObject> skinObj;
  eng::Ref<eng::SceneObject> rewardReady;
  eng::Ref<eng::SceneObject> castleIcon;

  static void Reflect(eng::TypeBuilder<HomeMiddleBarPanel>& b) {
    b.Field("dailyRewardObj", &HomeMiddleBarPanel::dailyRewardObj)
        .Field("castieObj", &HomeMiddleBarPanel::castieObj)
        .Field("skinObj", &HomeMiddleBarPanel::skinObj)
        .Field("rewardReady", &HomeMiddleBarPanel::rewardReady)
        .Field("castleIcon", &HomeMiddleBarPanel::castleIcon);
  }

  void SetRewardReady(bool flag);
  void OnShowCoinIcon();
  void OnHideCoinIcon();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;

 private:
  // The daily reward calendar, and the chest screen (which returns to the main panel).
  void OnDailyRewardClick();
  void OnCastleClick();
  // The skin entry's button is the main panel's skinPanelBtn, which opens the collection.
  void OnSkinClick() {}

  eng::Ref<eng::Button> dailyRewardBtn;
  eng::Ref<eng::Button> castleBtn;
  eng::Ref<eng::Button> skinBtn;
  PlayerManager* pMgr = nullptr;
};

}  // namespace mc
