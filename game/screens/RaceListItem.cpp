/*
 * Fills one row of the contest result from a rider's CharaPointRegister and the running
 * BattleManager. SetData picks the name widget, marks eliminated places, and grants trophies
 * through PlayerManager when the player's contest is over. Edits to the player's name field return
 * through PlayerChangeName until OnDestroyed unsubscribes.
 */
#include "game/screens/RaceListItem.h"

#include "engine/scene/Format.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/race/CharaPointRegister.h"
#include "game/save/PlayerManager.h"
#include "game/ui/Show.h"

namespace mc {

namespace {
PlayerManager* Player() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetManager<PlayerManager>() : nullptr;
}
}  // namespace

int RaceListItem::ScoreOf(int rank) {
  return rank >= 1 && rank <= static_cast<int>(Scores.size()) ? Scores[static_cast<std::size_t>(rank - 1)] : 0;
}

void RaceListItem::SetData(const CharaPointRegister& data_) {
  BattleManager* battle = BattleManager::RawInstance();
  const int race = battle ? battle->CurRace() : 1;
  const bool won = battle && battle->isWin;
  PlayerManager* pm = Player();
  if (NumberLabel) NumberLabel->text = eng::Format("#{0}", data_.rank);
  // The limit tightens with each race: race 1 crosses out place 4, race 2 places 3 and 4, race 3
  // everyone but the winner.
  Show(numberFork.get(), data_.rank > 4 - race);
  if (data_.isPlayer) {
    // The player's own name, which the result row lets them change.
    if (playerName) {
      playerName->SetTextWithoutNotify(pm ? pm->cache.PlayerName : data_.name);
      playerName->onValueChanged.Subscribe(this, [this](const std::string& v) { PlayerChangeName(v); });
    }
  } else if (nameLabel) {
    nameLabel->text = data_.name;
  }
  Show(FinalObj.get(), race == 3);
  // A qualifying race 1 or 2 gives no trophies: the contest goes on.
  if (race != 3 && won) return;
  // Reached in race 3, or earlier once the player is out: third place in a lost race 2 earns
  // Scores[2], 6 trophies.
  const int score = ScoreOf(data_.rank);
  if (scoreLabel) scoreLabel->text = eng::Format("+{0}", score);
  if (data_.isPlayer && pm) pm->AddTrophy(score);
}

void RaceListItem::PlayerChangeName(const std::string& value_) {
  if (PlayerManager* pm = Player()) pm->Rename(value_);
}

void RaceListItem::OnDestroyed() {
  if (playerName) playerName->onValueChanged.Unsubscribe(this);
}

}  // namespace mc
