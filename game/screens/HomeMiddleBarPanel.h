#pragma once
// The side bar of the home state: daily reward, chest and skin entries with their badges. The
// daily reward's badge shows while a claim is due: checked on opening and once a second, so it
// comes on when the countdown ends and goes off after the claim.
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

  static constexpr float REWARD_CHECK_INTERVAL = 1.f;

  void SetRewardReady(bool flag);
  // Shows the badge when the progress record has a daily reward due now.
  void RefreshRewardReady();
  void OnShowCoinIcon();
  void OnHideCoinIcon();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnUpdate() override;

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
  float rewardCheckIn = 0;
};

}  // namespace mc
