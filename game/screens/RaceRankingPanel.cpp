/*
 * Builds the leaderboard rows each time the panel opens and destroys them once it has finished
 * closing. Opening turns the saved name and trophies into an entry, asks the name table for the
 * surrounding window and clones one row per entry. The next button resets the race, counts it in
 * the save and closes the panel. rankList connects opening and closing: its size gives the
 * position of the next row, so it has to be empty before the panel opens again.
 */
#include "game/screens/RaceRankingPanel.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigManager.h"
#include "game/config/RandomNameConfigContainer.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/race/BattleManager.h"
#include "game/race/RaceHooks.h"
#include "game/save/PlayerManager.h"
#include "game/ui/GridPlacement.h"

namespace mc {

void RaceRankingPanel::OnCreate() {
  BasePanel::OnCreate();
  ConfigManager* cm = ConfigManager::Instance();
  rankingConfig = cm ? cm->GetContainer<RandomNameConfigContainer>() : nullptr;
  GameManager* gm = GameManager::Instance();
  pMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (nextBtn) nextBtn->onClick.Subscribe(this, [this] { OnClickNextRace(); });
}

void RaceRankingPanel::OnDestroyed() {
  if (nextBtn) nextBtn->onClick.Unsubscribe(this);
  rankingConfig = nullptr;
  pMgr = nullptr;
  BasePanel::OnDestroyed();
}

void RaceRankingPanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  // The rank is written here only in the fallback below, where the single row has to be first.
  RankData me;
  me.isPlayer = true;
  if (pMgr) {
    me.name = pMgr->cache.PlayerName;
    me.score = pMgr->cache.totalTrophy;
  }
  // Without the name table the board is the player alone.
  std::vector<RankData> window = rankingConfig ? rankingConfig->GetRank8Data(me) : std::vector<RankData>{};
  if (!rankingConfig) {
    LogUtils::LogWarning("RaceRankingPanel: no name table, the board shows the player only");
    me.rank = 1;
    window.push_back(me);
  }
  if (!listItemPrefab) return;
  // Without a grid the rows hang directly under the panel's own transform.
  eng::Transform* parent = grid ? grid.get() : transform();
  const int count = static_cast<int>(window.size());
  for (const RankData& entry : window) {
    eng::SceneObject* made = world()->Instantiate(listItemPrefab->gameObject(), parent);
    made->SetActive(true);
    made->transform()->SetLocalScale(eng::Vec3(1.f));
    made->transform()->SetLocalPosition(eng::Vec3(0.f));
    // There is no layout group: the rows stack from the top, highest score first.
    GridPlacement::Place(made->GetComponent<eng::RectTransform>(), static_cast<int>(rankList.size()), count, 1,
                         ROW_GAP);
    auto* row = made->GetComponent<RaceRankingItem>();
    if (!row) continue;
    row->SetData(entry);
    rankList.emplace_back(row);
  }
}

// Rows are kept until the closing has finished. If five stayed in the list, the next opening would
// start placing at index 5.
void RaceRankingPanel::OnPanelCloseFinish() {
  for (auto& row : rankList)
    if (row) world()->Destroy(row->gameObject());
  rankList.clear();
}

// The opponents are cleared and reset before the battle restarts. Each hook is optional and is
// skipped when unset.
void RaceRankingPanel::OnClickNextRace() {
  RaceHooks& hooks = RaceHooks::Get();
  if (hooks.clearAis) hooks.clearAis();
  if (hooks.resetAis) hooks.resetAis();
  if (BattleManager* battle = BattleManager::RawInstance()) {
    battle->RaceReset();
    battle->ReStartGame();
  }
  // Counted before the save is requested, so that the save can include the new number.
  if (pMgr) pMgr->cache.raceNum += 1;
  if (GameManager* gm = GameManager::Instance()) gm->RequestSave("contest started");
  if (openClose) openClose->ClosePanel();
}

}  // namespace mc
