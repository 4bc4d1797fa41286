#pragma once
// The upgrade bar of the home state: first boxes, riding speed and the payout bonus. The first
// two levels of each are bought with money, later levels are granted after a rewarded video, and
// past the end of its price table an upgrade is at its maximum.
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/AttributeType.h"
#include "game/race/TimerHandle.h"
#include "game/ui/BasePanel.h"

namespace mc {

class AttributeLevelConfigContainer;
class PlayerManager;

class HomeAttributePanel : public BasePanel {
 public:
  // Levels up to this one are sold for money; the levels above are granted by a video.
  static constexpr int LAST_BOUGHT_LEVEL = 2;
  // The price the table marks a level granted by a video with (0 marks the maximum).
  static constexpr int VIDEO_PRICE = 1;
  static constexpr float MAX_TRIGGER_DELAY = 0.2f;

  eng::Ref<eng::Button> firstBoxNumBtn;
  eng::Ref<eng::Button> speedUpBtn;
  eng::Ref<eng::Button> offLineUpBtn;
  eng::Ref<eng::Text> firstBoxLvLabel;
  eng::Ref<eng::Text> firstBoxPriceLabel;
  eng::Ref<eng::Text> speedLvLabel;
  eng::Ref<eng::Text> speedPriceLabel;
  eng::Ref<eng::Text> offlineLvLabel;
  eng::Ref<eng::Text> offlinePriceLabel;
  eng::Ref<eng::SceneObject> firstBoxUpObj;
  eng::Ref<eng::SceneObject> firstBoxFreeUpObj;
  eng::Ref<eng::SceneObject> firstBoxArrow;
  eng::Ref<eng::SceneObject> speedCoinUpObj;
  eng::Ref<eng::SceneObject> speedFreeUpObj;
  eng::Ref<eng::SceneObject> speedArrow;
  eng::Ref<eng::SceneObject> offlineCoinUpObj;
  eng::Ref<eng::SceneObject> offlineFreeUpObj;
  eng::Ref<eng::SceneObject> offlineArrow;

  static void Reflect(eng::TypeBuilder<HomeAttributePanel>& b) {
    b.Field("firstBoxNumBtn", &HomeAttributePanel::firstBoxNumBtn)
        .Field("speedUpBtn", &HomeAttributePanel::speedUpBtn)
        .Field("offLineUpBtn", &HomeAttributePanel::offLineUpBtn)
        .Field("firstBoxLvLabel", &HomeAttributePanel::firstBoxLvLabel)
        .Field("firstBoxPriceLabel", &HomeAttributePanel::firstBoxPriceLabel)
        .Field("speedLvLabel", &HomeAttributePanel::speedLvLabel)
        .Field("speedPriceLabel", &HomeAttributePanel::speedPriceLabel)
        .Field("offlineLvLabel", &HomeAttributePanel::offlineLvLabel)
        .Field("offlinePriceLabel", &HomeAttributePanel::offlinePriceLabel)
        .Field("firstBoxUpObj", &HomeAttributePanel::firstBoxUpObj)
        .Field("firstBoxFreeUpObj", &HomeAttributePanel::firstBoxFreeUpObj)
        .Field("firstBoxArrow", &HomeAttributePanel::firstBoxArrow)
        .Field("speedCoinUpObj", &HomeAttributePanel::speedCoinUpObj)
        .Field("speedFreeUpObj", &HomeAttributePanel::speedFreeUpObj)
        .Field("speedArrow", &HomeAttributePanel::speedArrow)
        .Field("offlineCoinUpObj", &HomeAttributePanel::offlineCoinUpObj)
        .Field("offlineFreeUpObj", &HomeAttributePanel::offlineFreeUpObj)
        .Field("offlineArrow", &HomeAttributePanel::offlineArrow);
  }

  void FlushButtons();
  void OnFirstBoxUpGrade();
  void OnSpeedUpGrade();
  void OnOffLineUpGrade();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;

 private:
  // One upgrade row as the bar shows it.
  struct Row {
    AttributeType type;
    eng::Button* button;
    eng::Text* priceLabel;
    eng::SceneObject* coinObj;
    eng::SceneObject* freeObj;
    eng::SceneObject* arrow;
    int minPlayerLevel;  // the button shows when the player's level exceeds this
    TimerHandle* maxTimer;
  };
  Row RowOf(AttributeType type);
  void FlushRow(const Row& row);
  void OnUpGrade(AttributeType type, const std::string& noMoneyTips);
  void Apply(AttributeType type);
  int Price(AttributeType type) const;
  int TableSize(AttributeType type) const;

  PlayerManager* _pMgr = nullptr;
  AttributeLevelConfigContainer* attributeConfig = nullptr;
  TimerHandle boxMaxTimer, speedMaxTimer, bonusMaxTimer;
};

}  // namespace mc
