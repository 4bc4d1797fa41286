#pragma once
// The daily reward calendar: one row per configured day, today's row marked, and a countdown to
// the next claim. The claim button shows once a day has passed since the last claim and grants
// today's row; the video button beside it, shown with it, grants the row twice after a watched
// video. The claim is saved, so leaving and restarting cannot claim it twice.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/race/TimerHandle.h"
#include "game/screens/RewardItem.h"
#include "game/ui/BasePanel.h"

namespace mc {

class PlayerManager;
class RewardConfigContainer;

class RewardPanel : public BasePanel {
 public:
  static constexpr int ROW_COLUMNS = 4;
  static constexpr float CELL_GAP = 20.f;

  eng::Ref<eng::Button> backBtn;
  eng::Ref<eng::Button> getBtn;
  eng::Ref<eng::Button> adsBtn;
  eng::Ref<eng::Button> nothanksBtn;
  eng::Ref<eng::Text> goldLabel;
  eng::Ref<eng::Text> timeLabel;
  eng::Ref<eng::SceneObject> countDown;
  eng::Ref<RewardItem> itemPrefab;  // an inactive row the calendar is cloned from
  eng::Ref<eng::Transform> itemGroup;
  eng::Ref<eng::SceneObject> freeObj;

  static void Reflect(eng::TypeBuilder<RewardPanel>& b) {
    b.Field("backBtn", &RewardPanel::backBtn)
        .Field("getBtn", &RewardPanel::getBtn)
        .Field("adsBtn", &RewardPanel::adsBtn)
        .Field("nothanksBtn", &RewardPanel::nothanksBtn)
        .Field("goldLabel", &RewardPanel::goldLabel)
        .Field("timeLabel", &RewardPanel::timeLabel)
        .Field("countDown", &RewardPanel::countDown)
        .Field("itemPrefab", &RewardPanel::itemPrefab)
        .Field("itemGroup", &RewardPanel::itemGroup)
        .Field("freeObj", &RewardPanel::freeObj);
  }

  const std::vector<eng::Ref<RewardItem>>& Items() const { return items; }

  void FlushUI();
  void TimeTick();
  void OnClickGetReward();
  void OnAdsBtnGetReward();
  void OnBack();

  void OnCreate() override;
  bool OnBackKey() override {
    OnBack();
    return true;
  }
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelStartClose() override;

 private:
  void StopTimer();
  // Claims today's row and grants it `times` times over.
  void Claim(int times);

  PlayerManager* pMgr = nullptr;
  RewardConfigContainer* config = nullptr;
  std::vector<eng::Ref<RewardItem>> items;
  TimerHandle timer;
};

}  // namespace mc
