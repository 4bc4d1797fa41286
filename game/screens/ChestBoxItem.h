#pragma once
// One chest of the chest screen: opens once on a tap, draws its prize, shows it, and reports
// back a second later.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/race/TimerHandle.h"
#include "game/screens/BonusType.h"

namespace mc {

class ChestBoxItem : public eng::Component {
 public:
  static constexpr float REPORT_DELAY = 1.f;

  eng::Ref<eng::Animator> Anim;
  eng::Ref<eng::UiImage> cardItemImg;
  eng::Ref<eng::Text> itemNum;
  std::string hammerIcon;
  std::string bombIcon;
  std::string coinIcon;
  // The prize's tint: shows which prize it is while the content has no icon for it.
  eng::Vec4 coinColor{1.f};
  eng::Vec4 bombColor{1.f};
  eng::Vec4 hammerColor{1.f};
  // Where each prize's picture sits in its texture (an atlas holds all three).
  eng::Vec4 coinUv{0.f, 0.f, 1.f, 1.f};
  eng::Vec4 bombUv{0.f, 0.f, 1.f, 1.f};
  eng::Vec4 hammerUv{0.f, 0.f, 1.f, 1.f};
  // The closed chest's picture, hidden once the prize shows.
  eng::Ref<eng::SceneObject> closedObj;

  static void Reflect(eng::TypeBuilder<ChestBoxItem>& b) {
    b.Field("Anim", &ChestBoxItem::Anim)
        .Field("cardItemImg", &ChestBoxItem::cardItemImg)
        .Field("itemNum", &ChestBoxItem::itemNum)
        .Field("hammerIcon", &ChestBoxItem::hammerIcon)
        .Field("bombIcon", &ChestBoxItem::bombIcon)
        .Field("coinIcon", &ChestBoxItem::coinIcon)
        .Field("coinColor", &ChestBoxItem::coinColor)
        .Field("bombColor", &ChestBoxItem::bombColor)
        .Field("hammerColor", &ChestBoxItem::hammerColor)
        .Field("coinUv", &ChestBoxItem::coinUv)
        .Field("bombUv", &ChestBoxItem::bombUv)
        .Field("hammerUv", &ChestBoxItem::hammerUv)
        .Field("closedObj", &ChestBoxItem::closedObj);
  }

  // The prize of a roll r in 1 … 100: money below 70, a bomb below 85, else a hammer.
  static BonusType PrizeOf(int r);
  // r = ⌈100 × a uniform draw⌉ from the game's random source.
  static int Roll();

  int BonusNum() const { return bonusNum; }
  BonusType Type() const { return type; }
  bool Opened() const { return opened; }

  void SetData(std::function<void(ChestBoxItem*)> cb_) { callBack = std::move(cb_); }
  void OpenChest();
  // Shows the chest as opened earlier with this prize: no draw, no callback, no tap.
  void ShowOpened(BonusType type_, int bonusNum_);
  // Shows the chest closed again, ready for a tap (a fresh set).
  void ShowClosed();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  std::function<void(ChestBoxItem*)> callBack;
  int bonusNum = 0;
  BonusType type = BonusType::Coin;
  bool opened = false;
  void ShowPrize();
  eng::Ref<eng::Button> button;
  TimerHandle reportTimer;
};

}  // namespace mc
