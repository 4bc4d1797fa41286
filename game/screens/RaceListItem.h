#pragma once
// One row of the contest result: the place, the elimination cross, the rider's name (the player
// may edit theirs) and, once the contest is over, the trophies the place earns.
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace mc {

class CharaPointRegister;

class RaceListItem : public eng::Component {
 public:
  // Trophies by place: 1st, 2nd, 3rd, 4th.
  static constexpr std::array<int, 4> Scores{36, 21, 6, 0};

  eng::Ref<eng::Text> NumberLabel;
  eng::Ref<eng::SceneObject> numberFork;  // the elimination cross
  eng::Ref<eng::UiImage> flagImg;
  eng::Ref<eng::Text> nameLabel;
  eng::Ref<eng::SceneObject> FinalObj;  // shown in the last race
  eng::Ref<eng::Text> scoreLabel;
  eng::Ref<eng::InputField> playerName;  // on the player's row

  static void Reflect(eng::TypeBuilder<RaceListItem>& b) {
    b.Field("NumberLabel", &RaceListItem::NumberLabel)
        .Field("numberFork", &RaceListItem::numberFork)
        .Field("flagImg", &RaceListItem::flagImg)
        .Field("nameLabel", &RaceListItem::nameLabel)
        .Field("FinalObj", &RaceListItem::FinalObj)
        .Field("scoreLabel", &RaceListItem::scoreLabel)
        .Field("playerName", &RaceListItem::playerName);
  }

  // The trophies of a place; none outside 1 … 4.
  static int ScoreOf(int rank);

  // Fills the row for a rider's lane in the current race; on the player's row of a finished
  // contest this grants the place's trophies.
  void SetData(const CharaPointRegister& data_);
  // The edited name is the player's from now on, stored with the next save.
  void PlayerChangeName(const std::string& value_);

  void OnDestroyed() override;
};

}  // namespace mc
