/*
 * Fills the RaceHooks table and the player manager's upgrade hooks with small functions that pass
 * each call on to the managers and the race flow. The functions capture nothing: those that need a
 * manager look it up at the moment of the call and do nothing, or give a neutral answer, when it
 * is absent. Install and Remove work on the same shared table, and Remove clears what Install set,
 * apart from the sound hook.
 */
#include "game/race/BattleHooks.h"

#include "game/audio_fx/AudioSourceManager.h"
#include "game/core/GameManager.h"
#include "game/race/BattleManager.h"
#include "game/race/PrefabsManager.h"
#include "game/race/RaceFlow.h"
#include "game/race/RaceHooks.h"
#include "game/save/PlayerManager.h"

namespace mc {
namespace {

// Asked anew on each hook call instead of being kept, so no hook holds a pointer to a manager that
// has since been destroyed.
BattleManager* Battle() { return BattleManager::RawInstance(); }

}  // namespace

// Calling it again just replaces the hooks. A null `player` leaves the upgrade hooks as they were,
// and `motoTemplates` false leaves getMotoSkinObj as it was.
void BattleHooks::Install(bool motoTemplates, PlayerManager* player) {
  RaceHooks& h = RaceHooks::Get();
  h.gameStart = [] {
    if (BattleManager* b = Battle()) b->GameStart();
  };
  h.contestReading = [] {
    BattleManager* b = Battle();
    return b && b->contestReading;
  };
  h.contestIsReaded = [] {
    if (BattleManager* b = Battle()) b->ContestIsReaded();
  };
  h.contestStartTicking = [](std::function<void()> cb) {
    if (BattleManager* b = Battle()) b->ContestStartTicking(std::move(cb));
  };
  // Hands out the address of the manager's own event, valid only while that manager lives; callers
  // must check for null.
  h.restartGameEvent = []() -> eng::Event<>* {
    BattleManager* b = Battle();
    return b ? &b->RestartGameEvent : nullptr;
  };
  h.curStage = []() -> StageManager* {
    BattleManager* b = Battle();
    return b ? b->CurStage() : nullptr;
  };
  h.curStageType = [] {
    BattleManager* b = Battle();
    return b ? b->stageType : StageType::Normal;
  };
  if (motoTemplates) {
    h.getMotoSkinObj = [](int id) -> eng::SceneObject* {
      BattleManager* b = Battle();
      return b ? b->GetMotoSkinObj(id) : nullptr;
    };
  }
  // Both a missing PrefabsManager and one with nothing to offer end at the default item.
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
    if (BattleManager* b = Battle()) b->PlayEffect(name, at, count, delay);
  };
  h.mainPanelExists = [] { return RaceFlow::MainPanelExists(); };
  h.mainPanelIsOpen = [] { return RaceFlow::MainPanelIsOpen(); };
  h.setMainPanelOpen = [](bool open) {
    if (Battle()) RaceFlow::OpenMainPanel(open);
  };
  if (player) {
    player->hooks.firstBoxUpGradeEff = [] {
      if (BattleManager* b = Battle()) b->FirstBoxUpGradeEff();
    };
    player->hooks.speedUpGradeEff = [] {
      if (BattleManager* b = Battle()) b->SpeedUpGradeEff();
    };
    player->hooks.moneyUpGradeEff = [] {
      if (BattleManager* b = Battle()) b->MoneyUpGradeEff();
    };
  }
}

void BattleHooks::Remove() {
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
  // The sound hook is left set: it reaches the audio manager, not this one.
  GameManager* gm = GameManager::RawInstance();
  // Install's `player` is not kept, so the manager is looked up again through GameManager; if
  // either is gone, this step is skipped.
  if (PlayerManager* pm = gm ? gm->GetManager<PlayerManager>() : nullptr) {
    pm->hooks.firstBoxUpGradeEff = nullptr;
    pm->hooks.speedUpGradeEff = nullptr;
    pm->hooks.moneyUpGradeEff = nullptr;
  }
}

}  // namespace mc
