/*
 * Fills the system registry and the hooks of the core, config, race and host code with lambdas, so
 * that those folders can call managers they do not include. RegisterGameSystems runs the list
 * first and then the four Connect functions, which only assign hooks. A hook that needs a
 * singleton looks it up when it runs, not when it is set, so registration can come before the
 * managers exist. Where a lookup finds nothing, the hook does nothing or returns an empty value or
 * a default.
 */
#include "app/GameSystems.h"

#include "game/config/ConfigManager.h"
#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/contest/ContestFinishModule.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/GameInitialize.h"
#include "game/core/GameManager.h"
#include "game/core/GameSystemRegistry.h"
#include "game/core/LevelInitializer.h"
#include "game/core/LoginManager.h"
#include "game/core/SaveStoreHooks.h"
#include "game/race/HomeScreenHooks.h"
#include "game/race/RaceHooks.h"
#include "game/race/ResultManager.h"
#include "game/race/StageManager.h"
#include "game/save/CacheResource.h"
#include "game/save/OfflineManager.h"
#include "game/save/PlayerManager.h"
#include "game/host/SDKManager.h"
#include "game/screens/BackKeyRouter.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/SystemUnlockManager.h"

namespace mc {
namespace {

// Null while there is no GameManager; callers test the result before each use.
PlayerManager* Player() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetManager<PlayerManager>() : nullptr;
}

HomePanelManager* Home() {
  GameManager* gm = GameManager::RawInstance();
  return gm ? gm->GetManager<HomePanelManager>() : nullptr;
}

void ListSystems() {
  // Emptying the registry first lets a second call rebuild the list instead of adding every system
  // twice.
  GameSystemRegistry::Clear();
  GameSystemRegistry::Add<LoginManager>();
  GameSystemRegistry::Add<HomePanelManager>(
      {.startedInMode = [](HomePanelManager& home, StageType type) { home.ChangeGameMode(type); }});
  GameSystemRegistry::Add<OfflineManager>();
  GameSystemRegistry::Add<PlayerManager>({
      .connect =
          [](PlayerManager& pm, GameManager& gm) {
            // These lambdas keep references to both managers, so neither may be destroyed while
            // the other can still call its hooks. CurTimestamp is read at each call, not copied
            // here, so the player's data follows the manager's clock.
            pm.hooks.curTimestamp = [&gm] { return gm.CurTimestamp; };
            pm.hooks.offlineManager = [&gm] { return gm.GetManager<OfflineManager>(); };
            pm.hooks.saveSoon = [&gm](const char* what) { gm.RequestSave(what); };
            // With 120 in Moneys and 3 in Level this gives "money 120, level 3"; the values are
            // read when the summary is asked for.
            gm.progressSummary = [&pm] {
              return "money " + std::to_string(pm.cache.Moneys) + ", level " + std::to_string(pm.cache.Level);
            };
          },
      .leaving = [](PlayerManager& pm) { pm.SaveOutTime(); },
  });
  GameSystemRegistry::Add<ResultManager>({.quitting = [](ResultManager& results) { results.PayOwed(); }});
  GameSystemRegistry::Add<SystemUnlockManager>();
}

// Start-up (core) loads the tables and prepares the save database through these.
void ConnectStartUp() {
  GameInitialize::ConfigHooks& configs = GameInitialize::Configs();
  configs.loadAll = [] {
    if (ConfigManager* cm = ConfigManager::Instance()) cm->LoadAllConfigs();
  };
  // Without a ConfigManager the tables count as not loaded.
  configs.isLoaded = [] {
    ConfigManager* cm = ConfigManager::Instance();
    return cm && cm->IsLoaded();
  };
  SaveStoreHooks::checkCacheDir = [](bool saveInOne) { CacheResource::CheckCacheDir(saveInOne); };
  SaveStoreHooks::loadDB = [] { CacheResource::LoadDB(); };
  SaveStoreHooks::saveDB = [](std::int64_t timestamp) { return CacheResource::SaveDB(timestamp); };
  SaveStoreHooks::failedKeyWrites = [] { return CacheResource::FailedKeyWrites(); };
}

// The level start (core) and the stage catalogue (config) read the player's progress; the level
// start also tells a loaded stage (race) from other templates.
void ConnectProgress() {
  // An empty name means no choice could be made: no player, no catalogue, or no row returned for
  // this level, stage level and bonus state.
  LevelInitializer::chooseMainStage = []() -> std::string {
    PlayerManager* pm = Player();
    StageLevelPrefab* prefab = StageLevelPrefab::Instance();
    if (!pm || !prefab || !prefab->stageConfig) return {};
    const PlayerSaveData& p = pm->Player();
    const StageData* stage = prefab->stageConfig->GetRandomStageData(p.Level, p.StageLevel, p.BonusStage);
    return stage ? stage->stageName : std::string();
  };
  LevelInitializer::stageOf = [](eng::SceneObject* obj) -> eng::Ref<StageManager> {
    return obj ? obj->GetComponent<StageManager>() : nullptr;
  };
  // Zone1 stands in until a PlayerManager exists, so the catalogue gets a usable map type even
  // that early.
  StageLevelPrefab::playerMapType = [] {
    PlayerManager* pm = Player();
    return pm ? pm->CurMapType : MapType::Zone1;
  };
}

// The race tells the home screens its step states, the stage's mode and the contest countdown.
void ConnectHomeScreens() {
  HomeScreenHooks::stepStateChange = [](StepState state, int n) {
    if (HomePanelManager* home = Home()) home->StepStateChange(state, n);
  };
  HomeScreenHooks::changeGameMode = [](StageType type) {
    if (HomePanelManager* home = Home()) home->ChangeGameMode(type);
  };
  // With no home manager the callback is dropped without being called, so whatever waits on the
  // countdown's end does not run.
  HomeScreenHooks::startContestTick = [](std::function<void()> cb) {
    if (HomePanelManager* home = Home()) home->OnStartContestTick(std::move(cb));
  };
  // The end of the countdown sets the computer riders going and starts the race.
  HomePanelManager::contestRaceStarter = [] {
    // The riders' flag is set before GameStart, so they are already released when the race begins.
    // Without an AiManager the race still starts, just with no computer riders.
    if (AiManager* ais = AiManager::RawInstance()) ais->isStart = true;
    RaceHooks::GameStart();
  };
  // The back key goes to the screen the player is on instead of quitting at once.
  SDKManager::backKey = [] { BackKeyRouter::OnBackKey(); };
}

// The race flow (race) reaches the contest's computer riders and the stage's contest finish.
void ConnectContest() {
  RaceHooks& h = RaceHooks::Get();
  h.clearAis = [] {
    if (AiManager* ais = AiManager::RawInstance()) {
      ais->ClearAis();
      ais->ResetInit();
    }
  };
  h.resetAis = [] {
    if (AiManager* ais = AiManager::RawInstance()) ais->ResetInit();
  };
  h.setAiPoints = [](const std::vector<std::shared_ptr<CharaPointRegister>>& lanes) {
    if (AiManager* ais = AiManager::RawInstance()) ais->SetAiPoints(lanes);
  };
  h.aiCharaDataList = [] {
    std::vector<RaceHooks::AiRider> list;
    AiManager* ais = AiManager::RawInstance();
    if (!ais) return list;
    // Each entry pairs a rider's point data with a callback that marks that rider as having lost.
    // The callback holds a Ref and tests it when it runs, because the race may call it well after
    // this list was built.
    for (AiBase* ai : ais->GetAiCharaDataList()) {
      eng::Ref<AiBase> rider(ai);
      list.push_back({ai->pointData, [rider] {
                        if (rider) rider->losed = true;
                      }});
    }
    return list;
  };
  h.contestEndPoint = [](int rank) -> eng::Transform* {
    ContestFinishModule* finish = ContestFinishModule::OfCurrentStage();
    return finish ? finish->GetEndPoint(rank) : nullptr;
  };
  h.contestFinishCameraEnable = [](eng::Transform* target) {
    if (ContestFinishModule* finish = ContestFinishModule::OfCurrentStage()) finish->FinishCameraEnable(target);
  };
  // The result tells the race whether the current stage has a contest finish at all, so false
  // means nothing was placed. OfCurrentStage is asked on each call, so the answer follows a stage
  // swap.
  h.contestSetChampionPoint = [] {
    ContestFinishModule* finish = ContestFinishModule::OfCurrentStage();
    if (finish) finish->SetChampionPoint();
    return finish != nullptr;
  };
}

}  // namespace

void RegisterGameSystems() {
  ListSystems();
  ConnectStartUp();
  ConnectProgress();
  ConnectHomeScreens();
  ConnectContest();
}

}  // namespace mc
