#pragma once
// One leaderboard row: a computer entry shows its name and place; the player's row shows the
// place, the trophies and the name, which the player may edit (saved at once).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/config/RankData.h"

namespace mc {

class RaceRankingItem : public eng::Component {
 public:
  eng::Ref<eng::Text> nameLabel;
  eng::Ref<eng::Text> rankLabel;
  eng::Ref<eng::UiImage> flagImg;
  eng::Ref<eng::SceneObject> playerInfoObj;
  eng::Ref<eng::InputField> playerName;
  eng::Ref<eng::Text> pRankLabel;
  eng::Ref<eng::Text> scoreLabel;

  static void Reflect(eng::TypeBuilder<RaceRankingItem>& b) {
    b.Field("nameLabel", &RaceRankingItem::nameLabel)
        .Field("rankLabel", &RaceRankingItem::rankLabel)
        .Field("flagImg", &RaceRankingItem::flagImg)
        .Field("playerInfoObj", &RaceRankingItem::playerInfoObj)
        .Field("playerName", &RaceRankingItem::playerName)
        .Field("pRankLabel", &RaceRankingItem::pRankLabel)
        .Field("scoreLabel", &RaceRankingItem::scoreLabel);
  }

  void SetData(const RankData& data_);
  void OnPlayerNameChanged(const std::string& name_);

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace mc
