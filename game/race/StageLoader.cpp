/*
 * Chooses a stage from the catalogue, swaps the old one out after a delay and loads the new
 * template asynchronously. A loaded object goes to the arrived_ callback. A failed name is
 * remembered in failed_ and the next usable stage is requested through the manager. Both the timer
 * and the load can finish late, so their callbacks check that the manager still exists, and loads
 * also compare a serial number.
 */
#include "game/race/StageLoader.h"

#include <utility>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "game/config/StageLevelConfig.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/StartUpOutcome.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/BattleManager.h"
#include "game/race/PlayerController.h"
#include "game/save/PlayerManager.h"

namespace mc {
namespace {

constexpr float kStageSwapDelay = 1.f;

}  // namespace

StageLoader::StageLoader(BattleManager& battle, Arrived arrived)
    : battle_(battle), arrived_(std::move(arrived)) {}

const StageLevelConfig* StageLoader::Catalogue() {
  // Looked up on first need and then kept on the manager. The result can still be null, so callers
  // test it.
  if (!battle_.stageConfig)
    if (StageLevelPrefab* slp = StageLevelPrefab::Instance()) battle_.stageConfig = slp->stageConfig;
  return battle_.stageConfig.get();
}

const StageData* StageLoader::Choose(StageType type) {
  const StageLevelConfig* catalogue = Catalogue();
  if (!catalogue) return nullptr;
  // A contest stage depends on its type alone; other stages need the player's saved progress and
  // give null without it.
  if (type == StageType::Contest) return catalogue->GetStageDataByType(StageType::Contest);
  if (!battle_.playerMgr) return nullptr;
  const PlayerSaveData& p = battle_.playerMgr->cache;
  return catalogue->GetRandomStageData(p.Level, p.StageLevel, p.BonusStage);
}

const StageData* StageLoader::FirstInContent() {
  const StageLevelConfig* catalogue = Catalogue();
  if (!catalogue || catalogue->dataList.empty()) {
    LogUtils::LogError("BattleManager: the stage catalogue is empty; there is no stage to ride");
    return nullptr;
  }
  // With no asset store to ask, each stage counts as present and only earlier failures rule one
  // out.
  const eng::Assets* assets = eng::Assets::Of(battle_.world());
  for (const StageData& stage : catalogue->dataList)
    if ((!assets || assets->Has(stage.stageName)) && !failed_.count(stage.stageName)) return &stage;
  LogUtils::LogError("BattleManager: no stage of the catalogue is in the content");
  return nullptr;
}

void StageLoader::ScheduleSwap(const StageData& choice, bool newRace) {
  // Only one swap may be pending: a second request within the delay replaces the first and starts
  // the wait again.
  swapTimer_.Cancel();
  swapTimer_.Drop();
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;
  eng::Ref<BattleManager> self(&battle_);
  swapTimer_ = TimerHandle(timers->Add(
      kStageSwapDelay,
      [self, choice, newRace] {
        // The manager may have been destroyed during the delay. The choice is captured by value,
        // so the caller's copy need not last that long.
        if (!self) return;
        if (self->curStage) {
          self->world()->Destroy(self->curStage.get());
          self->curStage = nullptr;
        }
        // The old stage is destroyed and the new load requested before the rider is reinitialised.
        self->LoadStageData(choice);
        if (PlayerController* rider = self->Rider()) rider->ReInit(newRace);
      },
      TimeType::Scaled));
}

void StageLoader::Load(const StageData& stageData) {
  ResourceManager* rm = ResourceManager::Instance();
  if (!rm) return;
  // Marks this request as the newest. If load 4 is still running when load 5 starts, 4 finds the
  // serial at 5 and its result is dropped.
  const int serial = ++loadSerial_;
  // The loader is part of the manager: it is alive exactly while `self` is.
  eng::Ref<BattleManager> self(&battle_);
  StageLoader* loader = this;
  const eng::Vec3 at = battle_.stagePoint ? battle_.stagePoint->position() : eng::Vec3(0.f);
  rm->CreatInstanceAsync(
      stageData.stageName, at, eng::Quaternion::identity, battle_.stagePoint.get(),
      [self, loader, serial](eng::SceneObject* obj, const std::any&) {
        if (!obj) return;
        // self is tested first because loader points into the manager and must not be touched once
        // that is gone. An outdated object is destroyed here, as nothing else takes it over.
        if (!self || loader->loadSerial_ != serial) {
          eng::Destroy(obj);
          return;
        }
        loader->arrived_(obj);
      },
      [self, loader, serial, stageData](const std::string& key, const std::any&) {
        LogUtils::LogErrorFormat("BattleManager: stage template {0} could not be loaded", key);
        // The failure of an outdated request is logged but starts no fallback, which would
        // displace the newer load.
        if (!self || loader->loadSerial_ != serial) return;
        // The old stage is gone already: rather than leave the rider on an empty world, ride the
        // catalogue's first stage that loads; with none left there is nothing to play.
        loader->failed_.insert(stageData.stageName);
        // The failed name is already recorded, so the search moves on: with stages A, B and C, A
        // failing leads to B, B to C, and C to null, which ends the chain.
        const StageData* other = loader->FirstInContent();
        if (!other) {
          StartUpOutcome::Stop("no stage of the catalogue could be loaded (" + key + " was the last tried)");
          return;
        }
        LogUtils::LogWarningFormat("BattleManager: loading {0} instead", other->stageName);
        StartUpOutcome::FellBack("stage " + key + " could not be loaded; riding " + other->stageName);
        self->LoadStageData(*other);
      });
}

void StageLoader::Place(eng::SceneObject* stage) const {
  if (!battle_.stagePoint) return;
  stage->transform()->SetParent(battle_.stagePoint.get());
  stage->transform()->SetLocalPosition(battle_.stagePoint->position());
}

// Calls off only the scheduled swap; a load already under way keeps its serial and can still
// arrive.
void StageLoader::Cancel() { swapTimer_.Cancel(); }

}  // namespace mc
