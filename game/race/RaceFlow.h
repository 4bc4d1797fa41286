#pragma once
// The steps between races for BattleManager: leaving a race for the next stage (restart, level up, change
// of mode) under the map-change cover, setting a stage up once it is in the world (normal: the rider at the
// start and the main panel open; contest: the lanes and the AI riders' points, the opening camera opens the
// panel) and releasing the rider's input once the main panel is open. The race state itself stays in
// BattleManager's named fields, which screens and the rider read.
#include <functional>

#include "engine/scene/Routine.h"
#include "game/core/StageType.h"
#include "game/race/ZoneEnvironment.h"

namespace eng {
class SceneObject;
}

namespace mc {

class BattleManager;
class StageLoader;

class RaceFlow {
 public:
  RaceFlow(BattleManager& battle, StageLoader& stages);

  void GameLvUp();
  // The level (or bonus stage) a won race moves the player on, without the next stage's swap.
  void CountWin();
  void ReStartGame();
  void ChangeGameMode(StageType type);
  // The mode of the stage being loaded, told to the home screen before the template arrives.
  void EnterMode(StageType type);
  // A loaded stage, now under the anchor.
  void SetUpStage(eng::SceneObject* obj);
  // The scene's own first stage.
  void InitStageData(eng::SceneObject* obj);
  void ContestStartTicking(std::function<void()> cb);

  // Waits for the level start-up's first stage, sets it up and frees the rider once the main panel is open.
  // When the level started without one (its template is missing or broken, or the catalogue chose
  // none), it loads the first catalogue stage the content has instead, rather than leave the
  // player on an empty world.
  eng::Routine GameStartLoading();
  // Frees the rider once the main panel exists and is open.
  eng::Routine CheckPanelIsOpen();

  // Without a panel manager (headless runs, tests) there is no panel to wait for.
  static bool MainPanelExists();
  static bool MainPanelIsOpen();
  static void OpenMainPanel(bool open);
  static void OpenMapChangePanel();

 private:
  // Gives a stage in the world its zone's road, ground, sky and light.
  void DressStage(eng::SceneObject& obj);

  BattleManager& battle_;
  StageLoader& stages_;
  ZoneEnvironment zones_;
};

}  // namespace mc
