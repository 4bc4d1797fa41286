#pragma once
// Gets stages into the world for BattleManager: picks the next stage from the catalogue, swaps it in a
// second after the map-change cover went up, instances the stage template under the stage anchor and
// places the scene's own first stage there. Only the latest load counts: a slower older one is thrown away.
#include <functional>
#include <set>
#include <string>

#include "game/config/StageData.h"
#include "game/core/StageType.h"
#include "game/race/TimerHandle.h"

namespace eng {
class SceneObject;
}

namespace mc {

class BattleManager;
class StageLevelConfig;

class StageLoader {
 public:
  // Runs when the latest requested stage is in the world, under the anchor.
  using Arrived = std::function<void(eng::SceneObject* stage)>;

  StageLoader(BattleManager& battle, Arrived arrived);

  // Contest: the catalogue's contest stage; otherwise one for the player's levels. Null when there is none.
  const StageData* Choose(StageType type);
  // After a second of scaled time: the current stage goes, `choice` is loaded and the rider reset (a new
  // race when `newRace`). A second request inside that second replaces the first.
  void ScheduleSwap(const StageData& choice, bool newRace);
  // Instances the stage template asynchronously; a template that cannot be loaded (missing,
  // refused) falls back to the catalogue's first stage that has not failed, and when every one
  // has, start-up stops (StartUpOutcome).
  void Load(const StageData& stageData);
  // The catalogue's first stage whose template the content has and that has not failed to load;
  // null, with an error in the log, when there is none.
  const StageData* FirstInContent();
  // Puts a stage that is already in the scene under the anchor.
  void Place(eng::SceneObject* stage) const;
  // Drops a pending swap (the manager is going).
  void Cancel();

 private:
  // The stage catalogue; its holder may wake after the battle manager, so it is looked up late.
  const StageLevelConfig* Catalogue();

  BattleManager& battle_;
  Arrived arrived_;
  TimerHandle swapTimer_;
  int loadSerial_ = 0;
  std::set<std::string> failed_;  // stage templates that could not be loaded this run
};

}  // namespace mc
