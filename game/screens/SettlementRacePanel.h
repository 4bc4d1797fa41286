#pragma once
// The contest result screen, opened when a contest race ends: the ranking of the race, then either
// the next race (after a qualifying race 1 or 2) or the completion of the contest with the
// champion's bonus, after which the leaderboard opens.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/RaceListItem.h"
#include "game/ui/BasePanel.h"
#include "game/ui/EffParticleMove.h"

namespace mc {

class SettlementRacePanel : public BasePanel {
 public:
  static constexpr float ROW_GAP = 16.f;

  eng::Ref<eng::Text> raceResultLabel;
  eng::Ref<eng::UiImage> medal;
  eng::Ref<eng::Transform> rankListParent;
  eng::Ref<eng::SceneObject> btnsObj;  // the next-race buttons
  eng::Ref<eng::Button> nextBtn;
  eng::Ref<eng::Button> AdsNextBtn;
  eng::Ref<eng::SceneObject> lastRaceBtnAreaObj;  // the completion buttons
  eng::Ref<eng::Button> nextRaceBtn;
  eng::Ref<eng::Button> adsBonusX3Btn;
  eng::Ref<RaceListItem> aiListItemObj;
  eng::Ref<RaceListItem> pListItemObj;
  eng::Ref<EffParticleMove> moneyEffect;

  static void Reflect(eng::TypeBuilder<SettlementRacePanel>& b) {
    b.Field("raceResultLabel", &SettlementRacePanel::raceResultLabel)
        .Field("medal", &SettlementRacePanel::medal)
        .Field("rankListParent", &SettlementRacePanel::rankListParent)
        .Field("btnsObj", &SettlementRacePanel::btnsObj)
        .Field("nextBtn", &SettlementRacePanel::nextBtn)
        .Field("AdsNextBtn", &SettlementRacePanel::AdsNextBtn)
        .Field("lastRaceBtnAreaObj", &SettlementRacePanel::lastRaceBtnAreaObj)
        .Field("nextRaceBtn", &SettlementRacePanel::nextRaceBtn)
        .Field("adsBonusX3Btn", &SettlementRacePanel::adsBonusX3Btn)
        .Field("aiListItemObj", &SettlementRacePanel::aiListItemObj)
        .Field("pListItemObj", &SettlementRacePanel::pListItemObj)
        .Field("moneyEffect", &SettlementRacePanel::moneyEffect);
  }

  const std::vector<eng::Ref<RaceListItem>>& Rows() const { return lists; }
  bool Paying() const { return paying; }

  void OnClickNextRace(bool ads_);
  void OnClickCompleta(bool ads_);

  void OnCreate() override;
  void OnDestroyed() override;
  void OnPanelStartOpen(const std::any& obj) override;
  void OnPanelCloseFinish() override;

 private:
  void NextRace();
  void Pay(int bonus);
  void OpenLeaderboard();

  std::vector<eng::Ref<RaceListItem>> lists;
  // The coins of the bonus are flying: the screen waits for them and takes no second press.
  bool paying = false;
};

}  // namespace mc
