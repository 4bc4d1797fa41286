#include "game/core/GameManager.h"

#include "game/core/GameInitialize.h"
#include "game/core/GameSystemRegistry.h"
#include "game/core/Global.h"
#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"
#include "game/core/LoginManager.h"
#include "game/core/SaveStoreHooks.h"
#include "game/core/TimeManager.h"
#include "game/core/TimerEventMgr.h"

namespace mc {

void GameManager::OnCreate() {
  ASingleton<GameManager>::OnCreate();
  GameInitialize::GameInitEvent().Subscribe(this, [this] { OnGameInit(); });
  saveInOne = GameInitialize::SaveInOneSetting();
  systemManagers.clear();
  // A save before the first tick (a quit in the first second) still carries the time.
  CurTimestamp = TimeManager::Timestamp();
  const std::vector<GameSystemRegistry::Entry>& types = GameSystemRegistry::Entries();
  for (const GameSystemRegistry::Entry& e : types) systemManagers.emplace_back(e.type, e.make());
  // A second pass, so that every system exists before a connect hook runs and may look up another
  // one. Index i matches in both lists because they were filled in the same order.
  for (std::size_t i = 0; i < types.size(); ++i)
    if (auto& connect = types[i].hooks.connect) connect(*systemManagers[i].second, *this);
  if (LevelManager* lm = LevelManager::Instance()) lm->LevelPreStartEvent.Subscribe(this, [this] { OnLevelPreStart(); });
  saveTimer = 0;
  tickTimer_ = TimerEventMgr::Instance()->Add(1.f, [this] { Tick(); }, -1, TimeType::Scaled);
  playerInput = gameObject()->GetComponent<PlayerInputController>();
}

void GameManager::OnDestroyed() {
  ASingleton<GameManager>::OnDestroyed();
  GameInitialize::GameInitEvent().Unsubscribe(this);
  // RawInstance is used during teardown because Instance could create a new manager just to
  // unsubscribe from it.
  if (LevelManager* lm = LevelManager::RawInstance()) lm->LevelPreStartEvent.Unsubscribe(this);
  if (TimerEventMgr* t = TimerEventMgr::RawInstance(); t && tickTimer_ && tickTimer_->IsActive()) t->Cancel(tickTimer_);
  tickTimer_ = nullptr;
}

void GameManager::Tick() {
  CurTimestamp = TimeManager::Timestamp();
  // The timestamp is refreshed on every level, but only ticks in the main level count towards a
  // save. Ticks elsewhere leave saveTimer as it is.
  if (curLevelName != Global::MAIN_LEVEL_NAME) return;
  saveTimer += 1;
  // With saveTime 30 the thirtieth counted tick saves and restarts the count; with 0 each counted
  // tick saves.
  if (saveTimer >= saveTime) {
    saveTimer = 0;
    Save();
  }
}

bool GameManager::Save() {
  if (CurTimestamp <= 0) CurTimestamp = TimeManager::Timestamp();
  // In per-key mode the systems' saves are the writes themselves: the save is on disk when none
  // of them failed.
  const std::uint64_t failedBefore = SaveStoreHooks::FailedKeyWrites();
  for (auto& [type, sys] : systemManagers) sys->Save(CurTimestamp);
  if (saveInOne) return SaveStoreHooks::SaveDB(CurTimestamp);
  return SaveStoreHooks::FailedKeyWrites() == failedBefore;
}

void GameManager::RequestSave(const char* what) {
  // This looks for the text anywhere in the joined names. Skipping a match loses no save, since
  // text already waiting triggers one for all systems.
  if (pendingSave_.find(what) != std::string::npos) return;
  if (!pendingSave_.empty()) pendingSave_ += ", ";
  pendingSave_ += what;
}

// The requests come from screens between races (a payout, a purchase), so this save never
// lands on a riding frame; the log line comes after the file is on disk.
void GameManager::OnLateUpdate() {
  if (pendingSave_.empty()) return;
  const std::string what = std::move(pendingSave_);
  // Emptied before Save, so a request made by a system while saving stays for the next frame. The
  // explicit clear is needed because a moved-from string has no guaranteed content.
  pendingSave_.clear();
  if (!Save()) return;
  LogUtils::LogFormat("Progress saved after {0}: {1}", what, progressSummary ? progressSummary() : std::string());
}

void GameManager::OnGameInit() {
  for (auto& [type, sys] : systemManagers) sys->Init();
}

void GameManager::PlayerLoginIn(bool init_) {
  // The database has to be loaded before the systems handle the login.
  if (saveInOne) SaveStoreHooks::LoadDB();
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
    const GameSystemRegistry::Entry* e = GameSystemRegistry::Find(type);
    // Runs right after the system's own OnStart, when systems later in the list have not been
    // started yet.
    if (e && e->hooks.startedInMode) e->hooks.startedInMode(*sys, type_);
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
  for (auto& [type, sys] : systemManagers) {
    const GameSystemRegistry::Entry* e = GameSystemRegistry::Find(type);
    // All leaving hooks run before the save below, so what they change is included in it.
    if (e && e->hooks.leaving) e->hooks.leaving(*sys);
  }
  Save();
}

void GameManager::OnFocus(bool focused) {
  if (!focused) SaveOnLeave();
}

// Replaces the singleton's quit handler: the quitting flag is set only when destroyed.
void GameManager::OnQuit() {
  if (curLevelName == Global::MAIN_LEVEL_NAME) {
    for (auto& [type, sys] : systemManagers) {
      const GameSystemRegistry::Entry* e = GameSystemRegistry::Find(type);
      if (e && e->hooks.quitting) e->hooks.quitting(*sys);
    }
  }
  OnLateUpdate();  // a change of the last frame is not left for a periodic save that never comes
  SaveOnLeave();
}

// Neither argument is used. The login step comes before GameStart, so each system gets OnLogin
// before OnStart.
void LoginManager::LoginIn(const std::string&, const std::string&) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->PlayerLoginIn(true);
  gm->GameStart();
}

}  // namespace mc
