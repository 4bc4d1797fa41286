#include "game/race/RaceFlow.h"

#include "engine/scene/World.h"
#include "game/config/StageLevelConfig.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"
#include "game/core/StartUpOutcome.h"
#include "game/race/BattleManager.h"
#include "game/race/HomeScreenHooks.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageLoader.h"
#include "game/race/StageManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/UIManager.h"

namespace mc {
namespace {

constexpr const char* kNoStage = "BattleManager - 没有加载到场景地图";

}  // namespace

RaceFlow::RaceFlow(BattleManager& battle, StageLoader& stages) : battle_(battle), stages_(stages) {}

// ---- the main panel -------------------------------------------------------------------------

bool RaceFlow::MainPanelExists() {
  UIManager* ui = UIManager::RawInstance();
  return !ui || ui->GetPanel(PanelType::MainPanel) != nullptr;
}

bool RaceFlow::MainPanelIsOpen() {
  UIManager* ui = UIManager::RawInstance();
  return !ui || ui->IsPanelOpend(PanelType::MainPanel);
}

void RaceFlow::OpenMainPanel(bool open) {
  UIManager* ui = UIManager::RawInstance();
  if (!ui) return;
  if (open) {
    ui->OpenPanel(PanelType::MainPanel);
  } else {
    ui->ClosePanel(PanelType::MainPanel);
  }
}

void RaceFlow::OpenMapChangePanel() {
  if (UIManager* ui = UIManager::RawInstance()) ui->OpenPanel(PanelType::MapChangePanel);
}

eng::Routine RaceFlow::GameStartLoading() {
  bool fellBack = false;
  for (;;) {
    GameManager* gm = GameManager::RawInstance();
    if (gm && gm->curStageObj) break;
    LevelManager* lm = LevelManager::RawInstance();
    if (!fellBack && lm && lm->LevelIsStart()) {
      // The level's templates have all answered, and none was a stage.
      fellBack = true;
      LogUtils::LogError("BattleManager: the level started without a stage");
      if (const StageData* stage = stages_.FirstInContent()) {
        LogUtils::LogWarningFormat("BattleManager: loading {0} instead", stage->stageName);
        StartUpOutcome::FellBack("the level started without a stage; loading " + stage->stageName);
        battle_.LoadStageData(*stage);
      } else {
        StartUpOutcome::Stop("there is no stage to ride");
      }
    }
    co_await eng::WaitFrame{};
  }
  // A stage loaded in its place was set up on arrival like any swapped-in stage.
  if (fellBack) co_return;
  battle_.InitStageData(GameManager::RawInstance()->curStageObj.get());
  while (!MainPanelExists()) co_await eng::WaitFrame{};
  if (MainPanelIsOpen())
    if (PlayerController* rider = battle_.Rider()) rider->isReading = false;
}

eng::Routine RaceFlow::CheckPanelIsOpen() {
  while (!(MainPanelExists() && MainPanelIsOpen())) co_await eng::WaitFrame{};
  // The rider is looked up after the wait, not before: the wait can span many frames, and a
  // pointer taken earlier could be stale by then.
  if (PlayerController* rider = battle_.Rider()) rider->isReading = false;
}

// ---- from one race to the next --------------------------------------------------------------

void RaceFlow::CountWin() {
  if (PlayerManager* player = battle_.playerMgr) {
    if (battle_.stageType == StageType::Bonus) {
      player->BonusStageFinish();
    } else {
      player->LevelUp();
    }
  }
}

void RaceFlow::GameLvUp() {
  CountWin();
  battle_.RePlay = true;
  ReStartGame();
}

void RaceFlow::ReStartGame() {
  GameManager* gm = GameManager::RawInstance();
  // The choice is made before any panel changes, so when there is no stage the screen stays as it
  // was.
  const StageData* choice = stages_.Choose(battle_.stageType);
  if (choice) {
    OpenMapChangePanel();
    OpenMainPanel(false);
    stages_.ScheduleSwap(*choice, battle_.RePlay);
  } else {
    // Covering the screen with no stage to bring in would leave the player stuck under it.
    LogUtils::LogError(kNoStage);
  }
  // A level-up that led here is kept even when no stage follows.
  if (battle_.playerMgr) battle_.playerMgr->Save(gm ? gm->CurTimestamp : 0);
}

void RaceFlow::ChangeGameMode(StageType type) {
  const StageData* choice = stages_.Choose(type);
  if (!choice) {
    // As on a restart: no cover that nothing would lift, and the current stage rides on as it is.
    LogUtils::LogError(kNoStage);
    return;
  }
  OpenMapChangePanel();
  if (type != StageType::Contest) {
    // Leaving the mode gives the contest up: its riders go, and the next contest starts at race 1
    // rather than with the race count of this one and too few riders.
    if (auto& clear = RaceHooks::Get().clearAis) clear();
    battle_.RaceReset();
  }
  stages_.ScheduleSwap(*choice, true);
}

void RaceFlow::EnterMode(StageType type) {
  battle_.stageType = type;
  HomeScreenHooks::ChangeGameMode(type);
}

// ---- a stage in the world -------------------------------------------------------------------

void RaceFlow::DressStage(eng::SceneObject& obj) {
  eng::World* world = battle_.world();
  if (!world || !zones_.EnsureLoaded(*world)) return;
  // The zone is the catalogue's for this stage; a stage of no zone (a contest) rides in the player's.
  std::string name = obj.name;
  const std::string clone = Global::Clone_Str;
  if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
    name.erase(name.size() - clone.size());
  MapType zone = MapType::none;
  if (battle_.stageConfig)
    for (const StageData& d : battle_.stageConfig->dataList)
      if (d.stageName == name) zone = d.mapType;
  if (zone == MapType::none) zone = battle_.playerMgr ? battle_.playerMgr->CurMapType : MapType::Zone1;
  LogUtils::LogFormat("Stage {0} in zone {1}", name, static_cast<int>(zone));
  zones_.Apply(*world, obj, zone);
}

void RaceFlow::SetUpStage(eng::SceneObject* obj) {
  battle_.curStage = obj;
  DressStage(*obj);
  StageManager* stage = obj->GetComponent<StageManager>();
  if (!stage) LogUtils::LogErrorFormat("BattleManager: stage {0} has no StageManager", obj->name);
  if (GameManager* gm = GameManager::RawInstance()) {
    gm->curStageData = stage;
    gm->curStageObj = obj;
  }
  battle_.StartRoutine(CheckPanelIsOpen());
  PlayerController* rider = battle_.Rider();
  if (battle_.stageType != StageType::Contest) {
    if (rider && stage && stage->StartPoint)
      rider->SetData(stage->StartPoint->position(), stage->GetNavPoints());
    OpenMainPanel(true);
    battle_.RestartGameEvent.Raise();
    battle_.isWin = false;
    battle_.gameReading = true;
  } else {
    // This branch leaves the main panel alone, so if it is closed, the CheckPanelIsOpen routine
    // started above keeps polling until something else opens it.
    battle_.contestReading = true;
    if (rider) {
      rider->SetData(stage);
      rider->ResetContest();
    }
    battle_.rankingDatas.clear();
    if (stage)
      if (auto& set = RaceHooks::Get().setAiPoints) set(stage->GetPointsForAi());
    battle_.RestartGameEvent.Raise();
  }
}

void RaceFlow::InitStageData(eng::SceneObject* obj) {
  if (!obj) return;
  battle_.curStage = obj;
  StageManager* stage = obj->GetComponent<StageManager>();
  // The type is read from the stage itself, unlike in SetUpStage, which relies on the one already
  // stored in BattleManager. An object without a StageManager counts as Normal.
  battle_.stageType = stage ? stage->curType : StageType::Normal;
  // Placing comes before SetData reads StartPoint's position, so the rider gets the start as it
  // lies after the stage has been placed.
  stages_.Place(obj);
  DressStage(*obj);
  PlayerController* rider = battle_.Rider();
  if (battle_.stageType != StageType::Contest && rider && stage && stage->StartPoint)
    rider->SetData(stage->StartPoint->position(), stage->GetNavPoints());
  HomeScreenHooks::ChangeGameMode(battle_.stageType);
  OpenMainPanel(true);
  battle_.RestartGameEvent.Raise();
  battle_.isWin = false;
}

void RaceFlow::ContestStartTicking(std::function<void()> cb) {
  HomeScreenHooks::StartContestTick(std::move(cb));
}

}  // namespace mc
