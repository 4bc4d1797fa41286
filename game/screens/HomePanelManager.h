#pragma once
// Where gameplay and screens exchange the race's step state, the game mode and the contest
// start countdown. Gameplay raises, screens listen.
#include <functional>
#include <vector>

#include "engine/scene/Event.h"
#include "game/core/GameSystem.h"
#include "game/core/StageType.h"
#include "game/race/StepState.h"
#include "game/race/TimerHandle.h"

namespace mc {

class HomePanelManager : public GameSystem {
 public:
  eng::Event<StepState, int> StepStateChangeEvent;
  eng::Event<StageType> ChangeGameModeEvent;
  eng::Event<int> StartContestTickingEvent;
  eng::Event<int> RaceTickEvent;
  eng::Event<> OpenRaceRankingPanelEvent;
  StageType curStageType = StageType::Normal;
  std::function<void()> ContestTickCallback;
  int tickTimer = 0;

  // What the end of the countdown starts besides the callback (the AI riders and the race);
  // the race flow sets it.
  static inline std::function<void()> contestRaceStarter;

  void StepStateChange(StepState state_, int n_) { StepStateChangeEvent.Raise(state_, n_); }
  void ChangeGameMode(StageType type_) {
    curStageType = type_;
    ChangeGameModeEvent.Raise(type_);
  }
  void OpenRaceRankingPanel() { OpenRaceRankingPanelEvent.Raise(); }
  ~HomePanelManager() override;
  void OnStartContestTick(std::function<void()> cb_);
  void Tick();
  void OnContestTickIsOver();

 private:
  // The running countdowns' timers; their callbacks reach this system, so they go with it.
  std::vector<TimerHandle> countdowns_;
};

}  // namespace mc
