/*
 * Forwards race calls to the helpers the manager owns and keeps the state around them: race
 * number, win and replay flags, the current stage and the rider. Creation looks up the
 * configuration, builds effect pools and motorbike templates and installs the hooks; the first
 * frame then starts the loading routine of flow_. A stage loaded by stages_ goes back to flow_ for
 * its set-up, and the start, over and finish calls set flags and raise the matching event.
 * Destruction cancels loading and removes the hooks.
 */
#include "game/race/BattleManager.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"
#include "game/config/StageLevelPrefab.h"
#include "game/core/GameManager.h"
#include "game/core/Global.h"
#include "game/core/TimeManager.h"
#include "game/race/BattleHooks.h"
#include "game/race/PlayerController.h"
#include "game/race/StageManager.h"
#include "game/save/PlayerManager.h"

namespace mc {

void BattleManager::Reflect(eng::TypeBuilder<BattleManager>& b) {
  b.Field("playerPrefab", &BattleManager::playerPrefab)
      .Field("spawnPoint", &BattleManager::spawnPoint)
      .Field("stagePoint", &BattleManager::stagePoint)
      .Field("motoPrefabs", &BattleManager::motoPrefabs)
      .Field("effectPrefabs", &BattleManager::effectPrefabs);
}

// ---- lifecycle ------------------------------------------------------------------------------

void BattleManager::OnCreate() {
  ASingletonOnly<BattleManager>::OnCreate();
  effects_.Build(effectPrefabs, *world(), transform());
  if (ConfigManager* cm = ConfigManager::Instance()) {
    skinConfig = cm->GetContainer<SkinConfigContainer>();
    motoSkinConfig = cm->GetContainer<MotoSkinConfigContainer>();
  }
  // Needs motoSkinConfig from the block above, which is still null when there is no ConfigManager.
  motos_.Build(motoPrefabs, motoSkinConfig);
  RePlay = false;
  GameManager* gm = GameManager::Instance();
  playerMgr = gm ? gm->GetManager<PlayerManager>() : nullptr;
  if (StageLevelPrefab* slp = StageLevelPrefab::Instance()) stageConfig = slp->stageConfig;
  // Comes after the templates are built and playerMgr is looked up: it passes on both, and Empty()
  // decides whether the hooks use the scene's templates or those of the skin rows.
  BattleHooks::Install(!motos_.Empty(), playerMgr);
}

void BattleManager::OnFirstFrame() {
  curRace = 1;
  StartRoutine(flow_.GameStartLoading());
}

void BattleManager::OnDestroyed() {
  ASingletonOnly<BattleManager>::OnDestroyed();
  // A load still under way would otherwise hand its stage to a manager that is going away.
  stages_.Cancel();
  BattleHooks::Remove();
}

// Searches once and caches the result in playerControl: first the playerPrefab object itself, then
// its children. Callers must expect null when playerPrefab is unset or carries no rider.
PlayerController* BattleManager::Rider() {
  if (!playerControl && playerPrefab) {
    playerControl = playerPrefab->GetComponent<PlayerController>();
    if (!playerControl) playerControl = playerPrefab->GetComponentInChildren<PlayerController>(true);
  }
  return playerControl.get();
}

// Looked up afresh on each call, so it follows curStage as stages are replaced; null between
// stages.
StageManager* BattleManager::CurStage() const {
  return curStage ? curStage->GetComponent<StageManager>() : nullptr;
}

// ---- race flow ------------------------------------------------------------------------------

void BattleManager::GameStart() {
  // Cleared before the event, so handlers already see the race as running.
  gameReading = false;
  GameStartEvent.Raise(stageType);
}

void BattleManager::GameOver(bool replay) {
  // Both flags are set before the event so that handlers can read the outcome and whether a replay
  // follows.
  isWin = false;
  RePlay = replay;
  GameOverEvent.Raise();
}

void BattleManager::GameFinish() {
  isWin = true;
  GameFinishEvent.Raise();
  // Set after the event, unlike in GameOver: handlers of GameFinishEvent still see the previous
  // RePlay value, and a value they set themselves is overwritten here.
  RePlay = true;
}

void BattleManager::GameLvUp() { flow_.GameLvUp(); }

void BattleManager::CountWin() { flow_.CountWin(); }

void BattleManager::ReStartGame() { flow_.ReStartGame(); }

void BattleManager::ChangeGameMode(StageType type_) { flow_.ChangeGameMode(type_); }

void BattleManager::LoadStageData(StageData stageData) {
  // The mode is entered before loading begins, so the set-up of the loaded stage runs under the
  // new mode.
  flow_.EnterMode(stageData.stageType);
  stages_.Load(stageData);
}

void BattleManager::InitStageData(eng::SceneObject* obj_) { flow_.InitStageData(obj_); }

void BattleManager::ContestIsReaded() { contestReading = false; }

void BattleManager::ContestStartTicking(std::function<void()> cb_) {
  flow_.ContestStartTicking(std::move(cb_));
}

// Cycles through the three races of a contest: 1, 2, 3, then 1 again.
void BattleManager::RaceUp() { curRace = curRace == 3 ? 1 : curRace + 1; }

void BattleManager::RaceReset() { curRace = 1; }

// ---- contest ranking ------------------------------------------------------------------------

int BattleManager::GetRanking(const std::shared_ptr<CharaPointRegister>& data_) {
  return ranking_.Take(data_);
}

const std::vector<std::shared_ptr<CharaPointRegister>>& BattleManager::GetRankingData() {
  return ranking_.Complete(curRace);
}

// ---- motorbikes -----------------------------------------------------------------------------

eng::SceneObject* BattleManager::GetMotoSkinObj(int id_) { return motos_.Instance(*world(), id_); }

eng::SceneObject* BattleManager::GetRandomMotoObj() {
  const int n = static_cast<int>(motoPrefabs.size());
  if (n == 0) return nullptr;
  // Skin ids are drawn from 1 upwards, not from 0 like indices into motoPrefabs. The result can
  // still be null if no template has the drawn id.
  return GetMotoSkinObj(world()->random().Range(1, n + 1));
}

// ---- effects --------------------------------------------------------------------------------

void BattleManager::PlayEffect(const std::string& name_, const eng::Vec3& point_, int count_, float dely_) {
  effects_.Play(name_, point_, count_, dely_);
}

void BattleManager::PutEffect(const std::string& name_, EffectPs* effect_) { effects_.Put(name_, effect_); }

void BattleManager::FirstBoxUpGradeEff() {
  if (PlayerController* rider = Rider()) rider->FirstBoxUpGradeEff();
}

void BattleManager::SpeedUpGradeEff() {
  if (PlayerController* rider = Rider()) rider->SpeedUpGradeEff();
}

void BattleManager::MoneyUpGradeEff() {
  PlayerController* rider = Rider();
  if (!rider) return;
  // Played from the shared pools half a unit above the rider's position, while the other two
  // upgrade effects are left to the rider itself.
  PlayEffect(Global::EFF_MONEY_EXPLOSION, rider->transform()->position() + eng::Vec3(0.f, 0.5f, 0.f), 1, 0.f);
}

// ---- misc -----------------------------------------------------------------------------------

void BattleManager::GamePuse() {
  // Two clocks are stopped, the engine's and the TimeManager's; GamePlay has to restart both, or
  // whatever runs on the other one stays frozen.
  eng::Time::SetTimeScale(0.f);
  if (TimeManager* tm = TimeManager::Instance()) tm->SetTimeScale(0.f);
}

void BattleManager::GamePlay() {
  // Goes back to normal speed, not to the scale in force before the pause.
  eng::Time::SetTimeScale(1.f);
  if (TimeManager* tm = TimeManager::Instance()) tm->SetTimeScale(1.f);
}

void BattleManager::BackToPlay() {
  if (spawnPoint) spawnPoint->gameObject()->SetActive(true);
  if (stagePoint) stagePoint->gameObject()->SetActive(true);
}

bool BattleManager::ItemRandom() {
  const float r = Global::GetRandom();
  // With the 30 % base, the threshold runs 0.30, 0.45, 0.60, 0.75, 0.90 over successive misses;
  // after five it is 1.05, which a draw of at most 1 cannot exceed. A hit clears the bonus.
  if (r <= itemRandomPlus + Global::ItemDisplayPct) {
    itemRandomPlus = 0.f;
    return true;
  }
  itemRandomPlus += 0.15f;
  return false;
}

}  // namespace mc
