/*
 * Shows one leaderboard entry, using separate widgets for the player's row and for computer rows.
 * An edit of the player's name field goes to PlayerManager, which renames and saves at once.
 */
#include "game/screens/RaceRankingItem.h"

#include "engine/scene/Format.h"
#include "game/core/GameManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/Show.h"

namespace mc {

void RaceRankingItem::OnCreate() {
  if (playerName) playerName->onValueChanged.Subscribe(this, [this](const std::string& v) { OnPlayerNameChanged(v); });
}

void RaceRankingItem::OnDestroyed() {
  if (playerName) playerName->onValueChanged.Unsubscribe(this);
}

void RaceRankingItem::SetData(const RankData& data_) {
  Show(playerInfoObj.get(), data_.isPlayer);
  if (data_.isPlayer) {
    // Filling the field must not raise onValueChanged, or showing the row would itself rename and
    // save.
    if (playerName) playerName->SetTextWithoutNotify(data_.name);
    if (pRankLabel) pRankLabel->text = eng::Format("#{0}", data_.rank);
    if (scoreLabel) scoreLabel->text = std::to_string(data_.score);
    return;
  }
  if (nameLabel) nameLabel->text = data_.name;
  if (rankLabel) rankLabel->text = eng::Format("#{0}", data_.rank);
}

void RaceRankingItem::OnPlayerNameChanged(const std::string& name_) {
  GameManager* gm = GameManager::Instance();
  PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (!pm) return;
  pm->Rename(name_);
  // A non-null pm implies gm is non-null too, so it needs no check here.
  pm->Save(gm->CurTimestamp);
}

}  // namespace mc
