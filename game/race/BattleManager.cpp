/*
 * Carries the race from stage to stage. Creation builds the effect pools, the skin table and the
 * hooks, and the first frame's routine adopts the stage GameManager holds. Later stages pass
 * through ChooseStage, a delayed ScheduleStageSwap, LoadStageData and OnStageLoaded, which share
 * curStage, stageType and the replay flag. Loads finish asynchronously, and a serial number lets
 * only the newest take effect. Alongside this it keeps a contest's finishing order and plays
 * effects from pools that get them back by name.
 */
#include "game/race/BattleManager.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/audio_fx/AudioSourceManager.h"
#include "game/audio_fx/EffectPool.h"
#include "game/audio_fx/EffectPs.h"
#include "game/config/ConfigManager.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/config/StageLevelConfig.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/HomeScreenHooks.h"
#include "game/race/PlayerController.h"
#include "game/race/PrefabsManager.h"
#include "game/race/RaceHooks.h"
#include "game/race/StageManager.h"
#include "game/save/PlayerManager.h"
#include "game/ui/UIManager.h"

namespace mc {
namespace {

constexpr const char* kPoolSuffix = "Pool";
// Seconds between opening the map change panel and replacing the stage, so that the swap happens
// behind the panel.
constexpr float kStageSwapDelay = 1.f;

// Without a panel manager (headless runs, tests) there is no panel to wait for.
bool MainPanelExists() {
  UIManager* ui = UIManager::RawInstance();
  return !ui || ui->GetPanel(PanelType::MainPanel) != nullptr;
}

bool MainPanelIsOpen() {
  UIManager* ui = UIManager::RawInstance();
  return !ui || ui->IsPanelOpend(PanelType::MainPanel);
}

}  // namespace

void BattleManager::Reflect(eng::TypeBuilder<BattleManager>& b) {
  b.Field("playerPrefab", &BattleManager::playerPrefab)
      .Field("spawnPoint", &BattleManager::spawnPoint)
      .Field("stagePoint", &BattleManager::stagePoint)
      .Field("motoPrefabs", &BattleManager::motoPrefabs)
      .Field("effectPrefabs", &BattleManager::effectPrefabs);
}

// ---- lifecycle ------------------------------------------------------------------------------

void BattleManager::OnCreate() {
  // The skin table has to be filled before the hooks are set, because getMotoSkinObj is installed
  // only when that table has entries.
  ASingletonOnly<BattleManager>::OnCreate();
  for (auto& proto : effectPrefabs) {
    if (!proto) continue;
    effectPrefabDic[proto->name] = proto;
    eng::SceneObject* holder = world()->CreateObject(proto->name + kPoolSuffix, transform());
    EffectPool* pool = holder->AddComponent<EffectPool>();
    pool->CreateEffectPool(proto.get(), holder->transform(), EffectPool::PoolSize);
    // Each pool is filed twice: under its holder's name, which a finished effect brings back to
    // PutEffect, and under the bare template name, so PlayEffect can look it up without joining
    // strings. For a template named "Spark" the keys are "SparkPool" and "Spark".
    effectPoolDic[holder->name] = pool;
    poolOfEffect_[proto->name] = pool;
  }
  if (ConfigManager* cm = ConfigManager::Instance()) {
    skinConfig = cm->GetContainer<SkinConfigContainer>();
    motoSkinConfig = cm->GetContainer<MotoSkinConfigContainer>();
  }
  for (auto& proto : motoPrefabs) {
    if (!proto) continue;
    // Templates are matched to skin rows by object name but stored by the row's Id, so renaming a
    // template without its row drops it from the table, with a warning.
    const MotoSkinConfigBean* row = motoSkinConfig ? motoSkinConfig->GetDataByName(proto->name) : nullptr;
    if (row) {
      motoSkinItemsDic[row->Id] = proto;
    } else {
      LogUtils::LogWarningFormat("BattleManager: no motorbike skin row named {0}", proto->name);
    }
  }
  RePlay = false;
  GameManager* gm = GameManager::Instance();
  playerMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (StageLevelPrefab* slp = StageLevelPrefab::Instance()) stageConfig = slp->stageConfig;

  // The hooks capture nothing and fetch the manager on each call, so one that is called after this
  // manager has gone finds null and does nothing or answers with a default.
  RaceHooks& h = RaceHooks::Get();
  h.gameStart = [] {
    if (BattleManager* b = RawInstance()) b->GameStart();
  };
  h.contestReading = [] {
    BattleManager* b = RawInstance();
    return b && b->contestReading;
  };
  h.contestIsReaded = [] {
    if (BattleManager* b = RawInstance()) b->ContestIsReaded();
  };
  h.contestStartTicking = [](std::function<void()> cb) {
    if (BattleManager* b = RawInstance()) b->ContestStartTicking(std::move(cb));
  };
  // The event belongs to the manager, so the pointer must not outlive it.
  h.restartGameEvent = []() -> eng::Event<>* {
    BattleManager* b = RawInstance();
    return b ? &b->RestartGameEvent : nullptr;
  };
  h.curStage = []() -> StageManager* {
    BattleManager* b = RawInstance();
    return b ? b->CurStage() : nullptr;
  };
  h.curStageType = [] {
    BattleManager* b = RawInstance();
    return b ? b->stageType : StageType::Normal;
  };
  // Without authored motorbike templates the skin rows' own templates serve.
  if (!motoSkinItemsDic.empty()) {
    h.getMotoSkinObj = [](int id) -> eng::SceneObject* {
      BattleManager* b = RawInstance();
      return b ? b->GetMotoSkinObj(id) : nullptr;
    };
  }
  // A missing PrefabsManager and an empty answer from it both fall back to the default item.
  h.randomBoxItem = []() -> const eng::SceneObject* {
    PrefabsManager* p = PrefabsManager::RawInstance();
    const eng::SceneObject* proto = p ? p->GetRandomBoxItem() : nullptr;
    return proto ? proto : RaceHooks::DefaultRandomBoxItem();
  };
  h.randomMoneyItem = []() -> const eng::SceneObject* {
    PrefabsManager* p = PrefabsManager::RawInstance();
    const eng::SceneObject* proto = p ? p->GetRandomMoneyItem() : nullptr;
    return proto ? proto : RaceHooks::DefaultRandomMoneyItem();
  };
  h.playSound = [](std::string_view name) {
    if (AudioSourceManager* audio = AudioSourceManager::RawInstance()) audio->PlayEffectAudio(name);
  };
  h.playEffect = [](const std::string& name, const eng::Vec3& at, int count, float delay) {
    if (BattleManager* b = RawInstance()) b->PlayEffect(name, at, count, delay);
  };
  h.mainPanelExists = [] { return MainPanelExists(); };
  h.mainPanelIsOpen = [] { return MainPanelIsOpen(); };
  // Without a live manager the panel is left alone, unlike the two queries above, which do not
  // need one.
  h.setMainPanelOpen = [](bool open) {
    if (BattleManager* b = RawInstance()) b->OpenMainPanel(open);
  };
  if (playerMgr) {
    playerMgr->hooks.firstBoxUpGradeEff = [] {
      if (BattleManager* b = RawInstance()) b->FirstBoxUpGradeEff();
    };
    playerMgr->hooks.speedUpGradeEff = [] {
      if (BattleManager* b = RawInstance()) b->SpeedUpGradeEff();
    };
    playerMgr->hooks.moneyUpGradeEff = [] {
      if (BattleManager* b = RawInstance()) b->MoneyUpGradeEff();
    };
  }
}

// Waits for the first frame because the stage object may not be there yet at creation; the routine
// then polls for it.
void BattleManager::OnFirstFrame() {
  curRace = 1;
  StartRoutine(GameStartLoading());
}

void BattleManager::OnDestroyed() {
  ASingletonOnly<BattleManager>::OnDestroyed();
  // A swap still waiting would otherwise fire after the manager has gone.
  swapTimer_.Cancel();
  // playSound is not cleared: it reaches only AudioSourceManager, which it looks up and
  // null-checks itself.
  RaceHooks& h = RaceHooks::Get();
  h.gameStart = nullptr;
  h.contestReading = nullptr;
  h.contestIsReaded = nullptr;
  h.contestStartTicking = nullptr;
  h.restartGameEvent = nullptr;
  h.curStage = nullptr;
  h.curStageType = nullptr;
  h.getMotoSkinObj = nullptr;
  h.randomBoxItem = nullptr;
  h.randomMoneyItem = nullptr;
  h.playEffect = nullptr;
  h.mainPanelExists = nullptr;
  h.mainPanelIsOpen = nullptr;
  h.setMainPanelOpen = nullptr;
  // Goes through GameManager again instead of using playerMgr, since during shutdown the player
  // manager may already have gone and the stored pointer would not show it.
  GameManager* gm = GameManager::RawInstance();
  if (PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) {
    pm->hooks.firstBoxUpGradeEff = nullptr;
    pm->hooks.speedUpGradeEff = nullptr;
    pm->hooks.moneyUpGradeEff = nullptr;
  }
}

// Waits, a frame at a time, first for the stage object and then for the main panel to exist. The
// rider's reading flag is cleared only if the panel is open at that moment.
eng::Routine BattleManager::GameStartLoading() {
  for (;;) {
    GameManager* gm = GameManager::RawInstance();
    if (gm && gm->curStageObj) break;
    co_await eng::WaitFrame{};
  }
  InitStageData(GameManager::RawInstance()->curStageObj.get());
  while (!MainPanelExists()) co_await eng::WaitFrame{};
  if (MainPanelIsOpen())
    if (PlayerController* rider = Rider()) rider->isReading = false;
}

// Started after each stage load. Unlike GameStartLoading it also waits for the panel to open, so
// it does not matter whether the panel opens before or after the routine starts.
eng::Routine BattleManager::CheckPanelIsOpen() {
  while (!(MainPanelExists() && MainPanelIsOpen())) co_await eng::WaitFrame{};
  if (PlayerController* rider = Rider()) rider->isReading = false;
}

// Looks on the prefab object itself first, then among its children, and remembers the result.
// Until one is found each call searches again, and callers must expect null.
PlayerController* BattleManager::Rider() {
  if (!playerControl && playerPrefab) {
    playerControl = playerPrefab->GetComponent<PlayerController>();
    if (!playerControl) playerControl = playerPrefab->GetComponentInChildren<PlayerController>(true);
  }
  return playerControl.get();
}

// Null both without a stage and when the stage object carries no StageManager.
StageManager* BattleManager::CurStage() const {
  return curStage ? curStage->GetComponent<StageManager>() : nullptr;
}

void BattleManager::OpenMainPanel(bool open) {
  UIManager* ui = UIManager::RawInstance();
  if (!ui) return;
  if (open) {
    ui->OpenPanel(PanelType::MainPanel);
  } else {
    ui->ClosePanel(PanelType::MainPanel);
  }
}

void BattleManager::OpenMapChangePanel() {
  if (UIManager* ui = UIManager::RawInstance()) ui->OpenPanel(PanelType::MapChangePanel);
}

// ---- race flow ------------------------------------------------------------------------------

void BattleManager::GameStart() {
  gameReading = false;
  GameStartEvent.Raise(stageType);
}

// RePlay is set before the event, so listeners already see the new value; GameFinish sets it only
// after its event.
void BattleManager::GameOver(bool replay) {
  isWin = false;
  RePlay = replay;
  GameOverEvent.Raise();
}

void BattleManager::GameFinish() {
  isWin = true;
  GameFinishEvent.Raise();
  RePlay = true;
}

// Progress must be recorded before ReStartGame, because ChooseStage picks the next stage from the
// player's saved levels. A bonus stage advances its own counter and not the level.
void BattleManager::GameLvUp() {
  if (playerMgr) {
    if (stageType == StageType::Bonus) {
      playerMgr->BonusStageFinish();
    } else {
      playerMgr->LevelUp();
    }
  }
  RePlay = true;
  ReStartGame();
}

void BattleManager::ReStartGame() {
  OpenMapChangePanel();
  OpenMainPanel(false);
  const StageData* choice = ChooseStage(stageType);
  if (!choice) {
    LogUtils::LogWarning("BattleManager - 没有加载到场景地图");
  } else {
    // RePlay is read now, not when the swap runs. It is true after GameLvUp; after GameOver it is
    // what that caller passed, unless changed since.
    ScheduleStageSwap(*choice, RePlay, true);
  }
  GameManager* gm = GameManager::RawInstance();
  // Progress is saved even when no stage was found; without a GameManager the timestamp is 0.
  if (playerMgr) playerMgr->Save(gm ? gm->CurTimestamp : 0);
}

void BattleManager::ChangeGameMode(StageType type_) {
  OpenMapChangePanel();
  const StageData* choice = ChooseStage(type_);
  // AI riders belong to contests, so any other mode removes them at once, before the new stage is
  // loaded.
  if (type_ != StageType::Contest)
    if (auto& clear = RaceHooks::Get().clearAis) clear();
  if (!choice) {
    LogUtils::LogWarning("BattleManager - 没有加载到场景地图");
    return;
  }
  ScheduleStageSwap(*choice, true, true);
}

// Null means there is nothing to load: no catalogue, no matching stage, or no player manager for a
// choice that needs one. Only a contest is chosen by type_; for other types the argument is
// ignored and the player's saved level, stage level and bonus count decide.
const StageData* BattleManager::ChooseStage(StageType type_) {
  // The catalogue's holder may wake after this manager.
  if (!stageConfig)
    if (StageLevelPrefab* slp = StageLevelPrefab::Instance()) stageConfig = slp->stageConfig;
  if (!stageConfig) return nullptr;
  if (type_ == StageType::Contest) return stageConfig->GetStageDataByType(StageType::Contest);
  if (!playerMgr) return nullptr;
  const PlayerSaveData& p = playerMgr->cache;
  return stageConfig->GetRandomStageData(p.Level, p.StageLevel, p.BonusStage);
}

// The stage data is copied into the timer's callback, so the caller's reference need not last
// until it fires. Without a timer manager no swap takes place.
void BattleManager::ScheduleStageSwap(const StageData& choice, bool newRace, bool destroyCurrent) {
  // A second request inside the cover's second replaces the first.
  swapTimer_.Cancel();
  swapTimer_.Drop();
  TimerEventMgr* timers = TimerEventMgr::Instance();
  if (!timers) return;
  eng::Ref<BattleManager> self(this);
  swapTimer_ = TimerHandle(timers->Add(
      kStageSwapDelay,
      [self, choice, newRace, destroyCurrent] {
        if (!self) return;
        // The old stage goes before the new one is requested, so the two never stand under the
        // anchor together.
        if (destroyCurrent && self->curStage) {
          self->world()->Destroy(self->curStage.get());
          self->curStage = nullptr;
        }
        self->LoadStageData(choice);
        if (PlayerController* rider = self->Rider()) rider->ReInit(newRace);
      },
      TimeType::Scaled));
}

void BattleManager::LoadStageData(StageData stageData) {
  // Set before the load is requested, because OnStageLoaded branches on it and the stage type hook
  // reports it.
  stageType = stageData.stageType;
  HomeScreenHooks::ChangeGameMode(stageType);
  ResourceManager* rm = ResourceManager::Instance();
  if (!rm) return;
  // Each request takes the next number and its callbacks compare it with the latest. If request 1
  // finishes after request 2 was made, it sees 2 and does not take effect.
  const int serial = ++loadSerial_;
  eng::Ref<BattleManager> self(this);
  const eng::Vec3 at = stagePoint ? stagePoint->position() : eng::Vec3(0.f);
  rm->CreatInstanceAsync(
      stageData.stageName, at, eng::Quaternion::identity, stagePoint.get(),
      [self, serial, stageData](eng::SceneObject* obj, const std::any&) {
        if (!obj) return;
        // The outdated stage is already instanced by now, so it has to be destroyed or it would
        // stay in the world beside the wanted one.
        if (!self || self->loadSerial_ != serial) {
          eng::Destroy(obj);
          return;
        }
        self->OnStageLoaded(stageData, obj);
      },
      [self, serial, stageData](const std::string& key, const std::any&) {
        LogUtils::LogErrorFormat("BattleManager: stage template {0} could not be loaded", key);
        if (!self || self->loadSerial_ != serial || !self->stageConfig) return;
        // The old stage is gone already: rather than leave the rider on an empty world, ride the catalogue's
        // first stage, which every install has.
        const auto& list = self->stageConfig->dataList;
        // Stops when the failed stage is itself the first of the list; otherwise a broken first
        // stage would be requested again without end.
        if (list.empty() || list.front().stageName == stageData.stageName) return;
        LogUtils::LogWarningFormat("BattleManager: loading {0} instead", list.front().stageName);
        self->LoadStageData(list.front());
      });
}

// Publishes the stage to GameManager before the restart event, so listeners find the new one. A
// contest differs from the other types: the rider gets the whole stage, the old ranking is
// emptied, the AI riders get their points, and the main panel is not opened here.
void BattleManager::OnStageLoaded(const StageData& stageData, eng::SceneObject* obj) {
  (void)stageData;
  curStage = obj;
  StageManager* stage = obj->GetComponent<StageManager>();
  if (!stage) LogUtils::LogErrorFormat("BattleManager: stage {0} has no StageManager", obj->name);
  if (GameManager* gm = GameManager::RawInstance()) {
    gm->curStageData = stage;
    gm->curStageObj = obj;
  }
  StartRoutine(CheckPanelIsOpen());
  PlayerController* rider = Rider();
  if (stageType != StageType::Contest) {
    // Without a rider, a StageManager or a start point no route is handed over, but the restart
    // still goes on.
    if (rider && stage && stage->StartPoint)
      rider->SetData(stage->StartPoint->position(), stage->GetNavPoints());
    OpenMainPanel(true);
    RestartGameEvent.Raise();
    isWin = false;
    gameReading = true;
  } else {
    // Stays true until the contestIsReaded hook or a direct call to ContestIsReaded ends the
    // reading phase.
    contestReading = true;
    if (rider) {
      rider->SetData(stage);
      rider->ResetContest();
    }
    // Must be empty before the new contest, since GetRanking derives each rank from the number of
    // entries.
    rankingDatas.clear();
    if (stage)
      if (auto& set = RaceHooks::Get().setAiPoints) set(stage->GetPointsForAi());
    RestartGameEvent.Raise();
  }
}

// Adopts a stage that already exists, so nothing is loaded and no swap is timed. The type comes
// from the stage's own StageManager, Normal without one, and not from catalogue data as in
// LoadStageData.
void BattleManager::InitStageData(eng::SceneObject* obj_) {
  if (!obj_) return;
  curStage = obj_;
  StageManager* stage = obj_->GetComponent<StageManager>();
  stageType = stage ? stage->curType : StageType::Normal;
  if (stagePoint) {
    obj_->transform()->SetParent(stagePoint.get());
    obj_->transform()->SetLocalPosition(stagePoint->position());
  }
  PlayerController* rider = Rider();
  if (stageType != StageType::Contest && rider && stage && stage->StartPoint)
    rider->SetData(stage->StartPoint->position(), stage->GetNavPoints());
  HomeScreenHooks::ChangeGameMode(stageType);
  OpenMainPanel(true);
  RestartGameEvent.Raise();
  isWin = false;
}

void BattleManager::ContestIsReaded() { contestReading = false; }

void BattleManager::ContestStartTicking(std::function<void()> cb_) {
  HomeScreenHooks::StartContestTick(std::move(cb_));
}

// Cycles 1, 2, 3 and back to 1; GetRankingData relies on this range for its cut.
void BattleManager::RaceUp() { curRace = curRace == 3 ? 1 : curRace + 1; }

void BattleManager::RaceReset() { curRace = 1; }

// ---- contest ranking ------------------------------------------------------------------------

int BattleManager::GetRanking(const std::shared_ptr<CharaPointRegister>& data_) {
  // The first rider to arrive gets rank 1, the second rank 2; null adds nothing and just returns
  // the count.
  if (data_ && std::find(rankingDatas.begin(), rankingDatas.end(), data_) == rankingDatas.end()) {
    rankingDatas.push_back(data_);
    data_->rank = static_cast<int>(rankingDatas.size());
  }
  return static_cast<int>(rankingDatas.size());
}

const std::vector<std::shared_ptr<CharaPointRegister>>& BattleManager::GetRankingData() {
  // With four entries the order is complete, so no AI rider is added.
  if (rankingDatas.size() > 3) return rankingDatas;
  auto& list = RaceHooks::Get().aiCharaDataList;
  if (!list) return rankingDatas;
  for (const RaceHooks::AiRider& ai : list()) {
    if (!ai.data || std::find(rankingDatas.begin(), rankingDatas.end(), ai.data) != rankingDatas.end())
      continue;
    // Riders still racing are appended in the order the hook lists them. The rank is taken before
    // the push, hence the + 1: with two finishers the next gets 3.
    ai.data->rank = static_cast<int>(rankingDatas.size()) + 1;
    // The number that goes through shrinks each race: 3 in race 1, 2 in race 2, 1 in race 3. In
    // race 2 a rider completed at rank 3 is over 4 - 2 = 2 and is marked as having lost.
    if (ai.data->rank > 4 - curRace && ai.setLosed) ai.setLosed();
    rankingDatas.push_back(ai.data);
  }
  return rankingDatas;
}

// ---- motorbikes -----------------------------------------------------------------------------

eng::SceneObject* BattleManager::GetMotoSkinObj(int id_) {
  auto it = motoSkinItemsDic.find(id_);
  if (it == motoSkinItemsDic.end() || !it->second) return nullptr;
  return world()->Instantiate(it->second.get());
}

// Draws a skin id, not a position in motoPrefabs, so the answer is null when the drawn id has no
// template.
eng::SceneObject* BattleManager::GetRandomMotoObj() {
  const int n = static_cast<int>(motoPrefabs.size());
  if (n == 0) return nullptr;
  return GetMotoSkinObj(world()->random().Range(1, n + 1));
}

// ---- effects --------------------------------------------------------------------------------

// Effects are played on every pickup: this path builds no strings and no heap-held callbacks.
void BattleManager::PlayEffect(const std::string& name_, const eng::Vec3& point_, int count_, float dely_) {
  auto it = poolOfEffect_.find(name_);
  if (it == poolOfEffect_.end() || !it->second) {
    LogUtils::LogWarning("没有名为" + name_ + kPoolSuffix + "的池子");
    return;
  }
  eng::Ref<EffectPool> pool = it->second;
  TimerEventMgr* timers = TimerEventMgr::Instance();
  for (int i = 0; i < count_; ++i) {
    // The first effect plays at once and the others follow at even steps: a count of 3 with a
    // delay of 0.1 gives 0, 0.1 and 0.2 seconds. Without a timer manager they all play now.
    const float delay = static_cast<float>(i) * dely_;
    if (delay <= 0.f || !timers) {
      PlayPooled(*pool, point_);
    } else {
      timers->Add(
          delay,
          [pool, point_] {
            // The pool may have been destroyed during the delay, so its reference is checked
            // again.
            if (pool) PlayPooled(*pool, point_);
          },
          TimeType::Scaled);
    }
  }
}

// An effect the pool cannot supply is skipped silently. The return callback looks the manager up
// when it runs, so an effect that ends after the manager has gone does not touch it.
void BattleManager::PlayPooled(EffectPool& pool, const eng::Vec3& point_) {
  EffectPs* eff = pool.GetEffect();
  if (!eff) return;
  // The pool's object is named by its key, so the effect comes back to the pool it left.
  eff->PlayEffect(
      point_,
      [](const std::string& name, EffectPs* ps) {
        if (BattleManager* b = RawInstance()) b->PutEffect(name, ps);
      },
      pool.gameObject()->name);
}

// Expects the pool's object name, the template name with the suffix, not the name given to
// PlayEffect.
void BattleManager::PutEffect(const std::string& name_, EffectPs* effect_) {
  auto it = effectPoolDic.find(name_);
  if (it != effectPoolDic.end() && it->second) it->second->PutEffect(effect_);
}

void BattleManager::FirstBoxUpGradeEff() {
  if (PlayerController* rider = Rider()) rider->FirstBoxUpGradeEff();
}

void BattleManager::SpeedUpGradeEff() {
  if (PlayerController* rider = Rider()) rider->SpeedUpGradeEff();
}

void BattleManager::MoneyUpGradeEff() {
  PlayerController* rider = Rider();
  if (!rider) return;
  PlayEffect(Global::EFF_MONEY_EXPLOSION, rider->transform()->position() + eng::Vec3(0.f, 0.5f, 0.f), 1, 0.f);
}

// ---- misc -----------------------------------------------------------------------------------

void BattleManager::GamePuse() {
  // The engine and TimeManager each hold a time scale, so both have to be stopped here and
  // restarted in GamePlay, which sets 1 whatever the scale was before the pause.
  eng::Time::SetTimeScale(0.f);
  if (TimeManager* tm = TimeManager::Instance()) tm->SetTimeScale(0.f);
}

void BattleManager::GamePlay() {
  eng::Time::SetTimeScale(1.f);
  if (TimeManager* tm = TimeManager::Instance()) tm->SetTimeScale(1.f);
}

void BattleManager::BackToPlay() {
  if (spawnPoint) spawnPoint->gameObject()->SetActive(true);
  if (stagePoint) stagePoint->gameObject()->SetActive(true);
}

// Every miss adds 0.15 to the chance and a hit takes the addition back to 0, so long dry runs grow
// unlikely. After two misses the draw is compared with ItemDisplayPct plus 0.3.
bool BattleManager::ItemRandom() {
  const float r = Global::GetRandom();
  if (r <= itemRandomPlus + Global::ItemDisplayPct) {
    itemRandomPlus = 0.f;
    return true;
  }
  itemRandomPlus += 0.15f;
  return false;
}

}  // namespace mc
