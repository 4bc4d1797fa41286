/*
 * Shows the outcome of a contest race and leads the player on, either to the next race or to the
 * payout and the leaderboard. Opening picks the buttons from the result and builds one row per
 * ranked rider; the rows live until the panel has finished closing. The way out runs through
 * OnClickCompleta, Pay and OpenLeaderboard, with the paying flag blocking further presses while
 * coins fly. Answers to the video question arrive later, so they check the panel's state again
 * before acting.
 */
#include "game/screens/SettlementRacePanel.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/Texts.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/GridPlacement.h"
#include "game/ui/Show.h"

namespace mc {

namespace {
GameManager* Game() { return GameManager::Instance(); }
PlayerManager* Player() {
  GameManager* gm = Game();
  return gm ? gm->GetManager<PlayerManager>() : nullptr;
}
}  // namespace

// The first two buttons go on to another race. The last two, nextRaceBtn among them despite its
// name, end the contest.
void SettlementRacePanel::OnCreate() {
  BasePanel::OnCreate();
  if (nextBtn) nextBtn->onClick.Subscribe(this, [this] { OnClickNextRace(false); });
  if (AdsNextBtn) AdsNextBtn->onClick.Subscribe(this, [this] { OnClickNextRace(true); });
  if (nextRaceBtn) nextRaceBtn->onClick.Subscribe(this, [this] { OnClickCompleta(false); });
  if (adsBonusX3Btn) adsBonusX3Btn->onClick.Subscribe(this, [this] { OnClickCompleta(true); });
}

void SettlementRacePanel::OnDestroyed() {
  for (auto* b : {&nextBtn, &AdsNextBtn, &nextRaceBtn, &adsBonusX3Btn})
    if (*b) (*b)->onClick.Unsubscribe(this);
  BasePanel::OnDestroyed();
}

void SettlementRacePanel::OnPanelStartOpen(const std::any& obj) {
  (void)obj;
  paying = false;
  BattleManager* battle = BattleManager::RawInstance();
  // Without a battle this counts as race 1 and not won, so the panel still shows the lost text and
  // the closing buttons.
  const int race = battle ? battle->CurRace() : 1;
  const bool won = battle && battle->isWin;
  const bool last = race == Global::ContestMaxRace;
  // The two button areas exclude each other: a win before the final race offers the next race,
  // while a loss or the final race offers only the way out.
  Show(lastRaceBtnAreaObj.get(), last || !won);
  Show(btnsObj.get(), !last && won);
  Show(adsBonusX3Btn.get(), won);
  Show(medal.get(), won);
  if (raceResultLabel) raceResultLabel->text = Texts::Get(won ? "contest.won" : "contest.lost");
  if (!battle) return;
  const auto& ranking = battle->GetRankingData();
  eng::Transform* parent = rankListParent ? rankListParent.get() : transform();
  const int count = static_cast<int>(ranking.size());
  for (const auto& lane : ranking) {
    if (!lane) continue;
    const eng::Ref<RaceListItem>& proto = lane->isPlayer ? pListItemObj : aiListItemObj;
    if (!proto) {
      LogUtils::LogWarning("SettlementRacePanel: no row template for a rider");
      continue;
    }
    eng::SceneObject* made = world()->Instantiate(proto->gameObject(), parent);
    made->SetActive(true);
    made->transform()->SetLocalScale(eng::Vec3(1.f));
    // The index counts rows already made, so a skipped lane leaves no gap: if the third lane is
    // null, the fourth takes index 2.
    made->transform()->SetLocalPosition(eng::Vec3(0.f));
    // There is no layout group: the rows stack from the top in ranking order.
    GridPlacement::Place(made->GetComponent<eng::RectTransform>(), static_cast<int>(lists.size()), count, 1,
                         ROW_GAP);
    auto* row = made->GetComponent<RaceListItem>();
    if (!row) continue;
    row->SetData(*lane);
    lists.emplace_back(row);
  }
  // Trophies are earned: keep them even if the game ends before the next periodic save.
  if ((last || !won) && Game()) Game()->RequestSave("contest trophies");
}

// Rows go only after closing has finished, so they stay visible while the panel closes. Clearing
// the list also restarts the row index at 0 for the next opening.
void SettlementRacePanel::OnPanelCloseFinish() {
  for (auto& row : lists)
    if (row) world()->Destroy(row->gameObject());
  lists.clear();
}

// The race is raised before the restart, so that the restart runs with the new race.
void SettlementRacePanel::NextRace() {
  if (BattleManager* battle = BattleManager::RawInstance()) {
    battle->RaceUp();
    battle->ReStartGame();
  }
  if (openClose) openClose->ClosePanel();
}

// The plain button moves on at once. The video button leaves the panel open until the answer, and
// an unwatched video changes nothing here.
void SettlementRacePanel::OnClickNextRace(bool ads_) {
  if (!ads_) {
    NextRace();
    return;
  }
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  eng::Ref<SettlementRacePanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("contest.boost_tip"),
      [self](bool watched) {
        // An answer after the screen was left by its other button must not start a race twice.
        if (!self || !watched || !self->openClose || !self->openClose->IsOpen) return;
        BattleManager* battle = BattleManager::RawInstance();
        if (PlayerController* rider = battle ? battle->Rider() : nullptr) rider->StartBoosterNum(1);
        self->NextRace();
      },
      Texts::Get("ad.watched"), Texts::Get("ad.failed"), true);
}

void SettlementRacePanel::OnClickCompleta(bool ads_) {
  if (paying) return;
  BattleManager* battle = BattleManager::RawInstance();
  const bool won = battle && battle->isWin;
  // A lost contest has a bonus of 0, which takes the plain button straight to the leaderboard
  // without a coin burst.
  const int bonus = won ? Global::RaceChampionBonus : 0;
  if (won)
    if (PlayerManager* pm = Player()) {
      pm->RaceLevelUp();
      if (Game()) Game()->RequestSave("contest champion");
    }
  if (!ads_) {
    if (bonus != 0)
      Pay(bonus);
    else
      OpenLeaderboard();
    return;
  }
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  eng::Ref<SettlementRacePanel> self(this);
  alerts->OpenYesOrNoPanel(
      Texts::Get("contest.bonus_tip"),
      [self, bonus](bool watched) {
        // The plain button may have started a payout or closed the panel since the question was
        // asked; either one voids this answer, so the bonus is not paid on top.
        if (!self || !watched || self->paying || !self->openClose || !self->openClose->IsOpen) return;
        // A bonus of 200 would pay 600 here.
        self->Pay(bonus * 3);
      },
      Texts::Get("ad.watched"), Texts::Get("ad.failed"), true);
}

void SettlementRacePanel::Pay(int bonus) {
  // Takes the panel as an argument and captures only the amount, so the money is still added if
  // the panel is gone when the coins land; only the leaderboard step is then left out.
  auto pay = [bonus](SettlementRacePanel* panel) {
    if (bonus != 0)
      if (PlayerManager* pm = Player()) pm->AddMoney(bonus);
    if (panel) panel->OpenLeaderboard();
  };
  if (!moneyEffect) {
    // Without the coin effect nothing would ever pay: pay at once rather than lose the bonus.
    LogUtils::LogWarning("SettlementRacePanel: no coin effect, paying out at once");
    pay(this);
    return;
  }
  // Set before RePlay, which may call back at once: OpenLeaderboard clears the flag, and setting
  // it afterwards would leave it stuck and block OnClickCompleta until the next opening.
  paying = true;
  eng::Ref<SettlementRacePanel> self(this);
  // Pays when the coins land, or at once when the burst has no coin to fly.
  auto arrived = [self, pay](EffParticleMove*) { pay(self.get()); };
  moneyEffect->RePlay(eng::Vec2(0.f, 0.f), arrived, arrived);
}

// Shared end of the paid and unpaid ways out. The panel closes even when there is no home manager
// to open the leaderboard.
void SettlementRacePanel::OpenLeaderboard() {
  paying = false;
  if (auto* home = Game() ? Game()->GetManager<HomePanelManager>() : nullptr) home->OpenRaceRankingPanel();
  if (openClose) openClose->ClosePanel();
}

}  // namespace mc
