#pragma once
// The trophy leaderboard, opened when a contest is completed: the player among the computer
// entries around their score, and the button that starts the next contest.
#include <vector>

#include "engine/ui/Button.h"
#include "game/screens/RaceRankingItem.h"
#include "game/ui/BasePanel.h"

namespace mc {

class PlayerManager;
class RandomNameConfigContainer;

class RaceRankingPanel : public BasePanel {
 public:
  static constexpr float ROW_GAP = 10.f;

  eng::Ref<RaceRankingItem> listItemPrefab;
  eng::Ref<eng::Button> nextBtn;
  eng::Ref<eng::Transform> grid;

  static void Reflect(eng::TypeBuilder<RaceRankingPanel>& b) {
    b.Field("listItemPrefab", &RaceRankingPanel::listItemPrefab)
        .Field("nextBtn", &RaceRankingPanel::nextBtn)
        .Field("grid", &RaceRankingPanel::grid);
  }

  const std::vector<eng::Ref<RaceRankingItem>>& Rows() const { return rankList; }

  void OnClickNextRace();

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelCloseFinish() override;

 private:
  RandomNameConfigContainer* rankingConfig = nullptr;
  PlayerManager* pMgr = nullptr;
  std::vector<eng::Ref<RaceRankingItem>> rankList;
};

}  // namespace mc
