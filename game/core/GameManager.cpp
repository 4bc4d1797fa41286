#include "game/core/GameManager.h"

#include "game/core/GameInitialize.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"
#include "game/core/LoginManager.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"
#include "game/race/ResultManager.h"
#include "game/save/CacheResource.h"
#include "game/save/OfflineManager.h"
#include "game/save/PlayerManager.h"
#include "game/screens/HomePanelManager.h"
#include "game/ui/SystemUnlockManager.h"

namespace mc {
namespace {
// The program's game system types, in registry order.
template <class T>
std::pair<std::type_index, std::unique_ptr<GameSystem>> Make() {
  return {std::type_index(typeid(T)), std::make_unique<T>()};
}
}  // namespace

void GameManager::OnCreate() {
  ASingleton<GameManager>::OnCreate();
  GameInitialize::GameInitEvent().Subscribe(this, [this] { OnGameInit(); });
  saveInOne = GameInitialize::SaveInOneSetting();
  systemManagers.clear();
  systemManagers.push_back(Make<LoginManager>());
  systemManagers.push_back(Make<HomePanelManager>());
  systemManagers.push_back(Make<OfflineManager>());
  systemManagers.push_back(Make<PlayerManager>());
  systemManagers.push_back(Make<ResultManager>());
  systemManagers.push_back(Make<SystemUnlockManager>());
  // A save before the first tick (a quit in the first second) still carries the time.
  CurTimestamp = TimeManager::Timestamp();
  if (auto* pm = GetManager<PlayerManager>()) {
    pm->hooks.curTimestamp = [this] { return CurTimestamp; };
    pm->hooks.saveSoon = [this](const char* what) { RequestSave(what); };
    pm->hooks.offlineManager = [this] { return GetManager<OfflineManager>(); };
  }
  if (LevelManager* lm = LevelManager::Instance()) lm->LevelPreStartEvent.Subscribe(this, [this] { OnLevelPreStart(); });
  saveTimer = 0;
  tickTimer_ = TimerEventMgr::Instance()->Add(1.f, [this] { Tick(); }, -1, TimeType::Scaled);
  playerInput = gameObject()->GetComponent<PlayerInputController>();
}

void GameManager::OnDestroyed() {
  ASingleton<GameManager>::OnDestroyed();
  GameInitialize::GameInitEvent().Unsubscribe(this);
  if (LevelManager* lm = LevelManager::RawInstance()) lm->LevelPreStartEvent.Unsubscribe(this);
  if (TimerEventMgr* t = TimerEventMgr::RawInstance(); t && tickTimer_ && tickTimer_->IsActive()) t->Cancel(tickTimer_);
  tickTimer_ = nullptr;
}

void GameManager::Tick() {
  CurTimestamp = TimeManager::Timestamp();
  if (curLevelName != Global::MAIN_LEVEL_NAME) return;
  saveTimer += 1;
  if (saveTimer >= saveTime) {
    saveTimer = 0;
    Save();
  }
}

bool GameManager::Save() {
  if (CurTimestamp <= 0) CurTimestamp = TimeManager::Timestamp();
  for (auto& [type, sys] : systemManagers) sys->Save(CurTimestamp);
  return !saveInOne || CacheResource::SaveDB(CurTimestamp);
}

void GameManager::RequestSave(const char* what) {
  if (pendingSave_.find(what) != std::string::npos) return;
  if (!pendingSave_.empty()) pendingSave_ += ", ";
  pendingSave_ += what;
}

// The requests come from screens between races (a payout, a purchase), so this save never
// lands on a riding frame; the log line comes after the file is on disk.
void GameManager::OnLateUpdate() {
  if (pendingSave_.empty()) return;
  const std::string what = std::move(pendingSave_);
  pendingSave_.clear();
  if (!Save()) return;
  if (auto* pm = GetManager<PlayerManager>())
    LogUtils::LogFormat("Progress saved after {0}: money {1}, level {2}", what, pm->cache.Moneys, pm->cache.Level);
}

void GameManager::OnGameInit() {
  for (auto& [type, sys] : systemManagers) sys->Init();
}

void GameManager::PlayerLoginIn(bool init_) {
  if (saveInOne) CacheResource::LoadDB();
  for (auto& [type, sys] : systemManagers) sys->OnLogin(init_);
}

void GameManager::GameStart() {
  if (LevelManager* lm = LevelManager::Instance()) lm->StartLevel(Global::MAIN_LEVEL_NAME, true);
  for (auto& [type, sys] : systemManagers) sys->OnStart();
}

void GameManager::GameStart(StageType type_) {
  if (LevelManager* lm = LevelManager::Instance()) lm->StartLevel(Global::MAIN_LEVEL_NAME, true);
  curStageType = type_;
  for (auto& [type, sys] : systemManagers) {
    sys->OnStart();
    if (type == std::type_index(typeid(HomePanelManager))) static_cast<HomePanelManager*>(sys.get())->ChangeGameMode(type_);
  }
}

void GameManager::OnLogout() {
  for (auto& [type, sys] : systemManagers) sys->OnLogout();
}

void GameManager::OnLevelPreStart() {
  LevelManager* lm = LevelManager::Instance();
  curLevelName = lm ? lm->CurLevel : std::string();
  if (curLevelName == Global::MAIN_LEVEL_NAME && LevelManager::preloadMainEffects) LevelManager::preloadMainEffects();
}

void GameManager::SaveOnLeave() {
  if (curLevelName != Global::MAIN_LEVEL_NAME) return;
  if (auto* pm = GetManager<PlayerManager>()) pm->SaveOutTime();
  Save();
}

void GameManager::OnFocus(bool focused) {
  if (!focused) SaveOnLeave();
}

// Replaces the singleton's quit handler: the quitting flag is set only when destroyed.
void GameManager::OnQuit() {
  OnLateUpdate();  // a change of the last frame is not left for a periodic save that never comes
  SaveOnLeave();
}

void LoginManager::LoginIn(const std::string&, const std::string&) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->PlayerLoginIn(true);
  gm->GameStart();
}

}  // namespace mc
