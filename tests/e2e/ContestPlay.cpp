/*
 * Drives the running game through a contest for the tests, by taps, a held finger and the autoplay
 * rider, a frame at a time. WaitForFirstStage comes first: it fills the battle, rider and ais
 * pointers and subscribes the counters that the later waits compare. A race then goes from
 * entering the contest through the held countdown and the ride to the result screen. The waits run
 * frames until their condition holds or their time is up, and report a timeout as false or null.
 */
#include "tests/e2e/ContestPlay.h"

#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/contest/ContestAutoplay.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/HomePanel.h"
#include "game/screens/HomePanelManager.h"
#include "game/screens/ModeChangePanel.h"
#include "game/screens/RaceRankingPanel.h"
#include "game/screens/SettlementRacePanel.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/PlayerView.h"

namespace e2e {
namespace {

// Null while there is no game manager, so the destructor can still run when the game never came
// up.
mc::HomePanelManager* HomeEvents() {
  mc::GameManager* gm = mc::GameManager::RawInstance();
  return gm ? gm->GetManager<mc::HomePanelManager>() : nullptr;
}

}  // namespace

ContestPlay::ContestPlay(GameBoot& game) : game_(game) {}

// The handlers capture this, so they must be gone before the object is. The finger override lives
// in the runtime and would otherwise outlast the ride.
ContestPlay::~ContestPlay() {
  if (mc::BattleManager* b = mc::BattleManager::RawInstance()) {
    b->GameStartEvent.Unsubscribe(this);
    b->GameFinishEvent.Unsubscribe(this);
    b->GameOverEvent.Unsubscribe(this);
  }
  if (mc::HomePanelManager* home = HomeEvents()) home->RaceTickEvent.Unsubscribe(this);
  game_.runtime.fingerOverride.reset();
}

// Call it once per object: a second call would subscribe again.
bool ContestPlay::WaitForFirstStage() {
  const bool up = game_.RunUntil(
      [&] {
        battle = mc::BattleManager::RawInstance();
        rider = battle ? battle->playerControl.get() : nullptr;
        mc::UIManager* ui = mc::UIManager::RawInstance();
        return battle && battle->curStage && rider && !rider->isReading && ui &&
               !ui->IsPanelOpend(mc::PanelType::LoadingPanel);
      },
      20 * kSecond);
  if (!up) return false;
  // May stay null; HoldThroughCountdown and Riders check for that.
  ais = mc::AiManager::RawInstance();
  battle->GameStartEvent.Subscribe(this, [this](mc::StageType) { ++starts; });
  battle->GameFinishEvent.Subscribe(this, [this] { ++finishes; });
  battle->GameOverEvent.Subscribe(this, [this] { ++overs; });
  if (mc::HomePanelManager* home = HomeEvents())
    home->RaceTickEvent.Subscribe(this, [this](int n) { ticks.push_back(n); });
  return true;
}

// Without an earlier successful WaitForFirstStage, battle is null and this runs out its full time.
bool ContestPlay::WaitForHome() {
  return game_.RunUntil(
      [&] {
        mc::UIManager* ui = mc::UIManager::RawInstance();
        return battle && battle->curStage && rider && !rider->isReading && ui &&
               !ui->IsPanelOpend(mc::PanelType::LoadingPanel) &&
               !ui->IsPanelOpend(mc::PanelType::MapChangePanel) &&
               ui->IsPanelOpend(mc::PanelType::MainPanel) && Home();
      },
      20 * kSecond);
}

bool ContestPlay::EnterByTheModeBar() {
  mc::HomePanel* home = Home();
  auto* bar = home && home->m_LeftBar ? home->m_LeftBar->GetComponent<mc::ModeChangePanel>() : nullptr;
  if (!bar || !Visible(bar->ContestModeBtn())) return false;
  Tap(game_, bar->ContestModeBtn());
  return WaitForContestStage();
}

bool ContestPlay::EnterContest() {
  if (!battle) return false;
  battle->ChangeGameMode(mc::StageType::Contest);
  return WaitForContestStage();
}

// Needs battle set, and must be called while the old stage still stands: a stage already swapped
// would be taken as the old one and the wait would time out.
bool ContestPlay::WaitForContestStage() {
  // Held as a Ref: the new stage may be made where the old one was, and a plain pointer would
  // then never read as changed.
  const eng::Ref<eng::SceneObject> before = battle ? battle->curStage : nullptr;
  // The old stage goes after the cover's second; the new one arrives reading its opening camera.
  if (!game_.RunUntil([&] { return battle->curStage && battle->curStage.get() != before.get(); }, 10 * kSecond))
    return false;
  return game_.RunUntil(
      [&] { return battle->stageType == mc::StageType::Contest && !battle->contestReading && !rider->isReading; },
      15 * kSecond);
}

// The finger stays down on return; RideToTheEnd lifts it. Since starts is never reset here, after
// an earlier race only isStart decides the wait.
bool ContestPlay::HoldThroughCountdown() {
  ticks.clear();
  game_.Press();
  game_.Frame();
  return game_.RunUntil([&] { return ais && ais->isStart && starts > 0; }, 6 * kSecond);
}

bool ContestPlay::RideToTheEnd(int maxSeconds) {
  game_.Release();
  game_.Frame();
  mc::ContestAutoplay autoplay;
  // Earlier races' ends are in the count too, so only a rise above this value ends the ride: from
  // 2, it takes a 3.
  const int ends = RaceEnds();
  for (int i = 0; i < maxSeconds * kSecond; ++i) {
    if (RaceEnds() > ends) {
      game_.runtime.fingerOverride.reset();
      return true;
    }
    game_.runtime.fingerOverride = autoplay.Next(game_.world);
    game_.Frame();
  }
  game_.runtime.fingerOverride.reset();
  // The loop checks before each frame, so an end in the very last frame is seen only here.
  return RaceEnds() > ends;
}

mc::SettlementRacePanel* ContestPlay::ResultScreen() const {
  return game_.world.FindObjectOfType<mc::SettlementRacePanel>();
}

// Waits for a button as well, so that the caller has something to tap. After a timeout a visible
// screen is still returned, even with neither button showing.
mc::SettlementRacePanel* ContestPlay::WaitForResultScreen() {
  mc::SettlementRacePanel* screen = nullptr;
  game_.RunUntil(
      [&] {
        screen = ResultScreen();
        return screen && screen->openClose && screen->openClose->IsOpen && Visible(screen) &&
               (Visible(screen->nextBtn.get()) || Visible(screen->nextRaceBtn.get()));
      },
      10 * kSecond);
  return screen && Visible(screen) ? screen : nullptr;
}

mc::RaceRankingPanel* ContestPlay::WaitForLeaderboard(int maxSeconds) {
  mc::RaceRankingPanel* board = nullptr;
  game_.RunUntil(
      [&] {
        board = game_.world.FindObjectOfType<mc::RaceRankingPanel>();
        return board && board->openClose && board->openClose->IsOpen && Visible(board) &&
               !board->Rows().empty();
      },
      maxSeconds * kSecond);
  return board && Visible(board) && !board->Rows().empty() ? board : nullptr;
}

mc::HomePanel* ContestPlay::Home() const {
  for (mc::HomePanel* p : game_.world.FindObjectsOfType<mc::HomePanel>(false))
    if (p->gameObject()->activeInHierarchy()) return p;
  return nullptr;
}

// Returns without waiting for the new stage. With no result screen the race count is raised
// directly, before the restart.
void ContestPlay::NextRace() {
  if (mc::SettlementRacePanel* screen = ResultScreen()) {
    screen->OnClickNextRace(false);
    return;
  }
  battle->RaceUp();
  battle->ReStartGame();
}

// Riders already put out are held in losedAi and are not included.
std::vector<mc::AiBase*> ContestPlay::Riders() const {
  std::vector<mc::AiBase*> out;
  if (!ais) return out;
  for (auto& ai : ais->ais)
    if (ai) out.push_back(ai.get());
  return out;
}

}  // namespace e2e
