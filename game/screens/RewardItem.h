/*
 * Declares a calendar row that keeps its own copy of the prize, so its owner can redraw the row or
 * claim the prize from Data() without going back to the configuration.
 */
#pragma once
// One row of the daily reward calendar: the prize it shows, whether it is today's and whether it
// was received.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/config/RewardConfigBean.h"

namespace mc {

class RewardItem : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> bombObj;
  eng::Ref<eng::SceneObject> coinObj;
  eng::Ref<eng::SceneObject> hammerObj;
  // Marker for a prize already taken; Geted shows it and hides today.
  eng::Ref<eng::SceneObject> received;
  eng::Ref<eng::SceneObject> today;
  eng::Ref<eng::Text> bombNum;
  eng::Ref<eng::Text> coinNum;
  eng::Ref<eng::Text> hammerNum;

  static void Reflect(eng::TypeBuilder<RewardItem>& b) {
    b.Field("bombObj", &RewardItem::bombObj)
        .Field("coinObj", &RewardItem::coinObj)
        .Field("hammerObj", &RewardItem::hammerObj)
        .Field("received", &RewardItem::received)
        .Field("today", &RewardItem::today)
        .Field("bombNum", &RewardItem::bombNum)
        .Field("coinNum", &RewardItem::coinNum)
        .Field("hammerNum", &RewardItem::hammerNum);
  }

  // Needed before Data() holds a configured prize. geted_ and isTody_ are independent flags, and
  // the caller decides how they combine.
  void SetData(const RewardConfigBean& data_, bool geted_, bool isTody_);
  void SetIsNext();
  void Geted();
  const RewardConfigBean& Data() const { return baseData; }

 private:
  // Holds the Id, type and num taken over by SetData.
  RewardConfigBean baseData;
};

}  // namespace mc
