#pragma once
// What the stage, the rider and the bike ask of systems around them: the race flow, the cargo
// templates, pooled effects, sounds and the main panel. Whoever owns the other side sets its
// hooks when it starts; an unset hook falls back as noted, so the race pieces also run on their
// own (tests, headless runs, before those systems exist). One set per world, like the singletons.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Mathf.h"
#include "game/core/StageType.h"

namespace eng {
class SceneObject;
class Transform;
}

namespace mc {

class StageManager;
class CharaPointRegister;

struct RaceHooks {
  // ---- the race flow ----
  std::function<void()> gameStart;                                      // unset: nothing
  std::function<bool()> contestReading;                                 // unset: false
  std::function<void()> contestIsReaded;                                // unset: nothing
  std::function<void(std::function<void()>)> contestStartTicking;       // unset: the home panel countdown
  std::function<eng::Event<>*()> restartGameEvent;                      // unset: no subscription
  std::function<StageManager*()> curStage;                              // unset: the game manager's stage
  std::function<StageType()> curStageType;                              // unset: CurStage()'s kind
  std::function<eng::SceneObject*(int id)> getMotoSkinObj;              // unset: the skin row's template
  // ---- cargo templates (prototypes, not instances) ----
  std::function<const eng::SceneObject*()> randomBoxItem;               // unset: an authored cargo box
  std::function<const eng::SceneObject*()> randomMoneyItem;             // unset: an authored money object
  // ---- the contest's AI riders (unset: there are none) ----
  struct AiRider {
    std::shared_ptr<CharaPointRegister> data;  // the rider's lane record
    std::function<void()> setLosed;            // marks the rider eliminated
  };
  std::function<void()> clearAis;
  std::function<void()> resetAis;  // makes the next contest's riders afresh
  std::function<void(const std::vector<std::shared_ptr<CharaPointRegister>>&)> setAiPoints;
  std::function<std::vector<AiRider>()> aiCharaDataList;
  // ---- the contest finish of the current stage (unset: none) ----
  std::function<eng::Transform*(int rank)> contestEndPoint;             // unset: null
  std::function<void(eng::Transform* target)> contestFinishCameraEnable;
  std::function<bool()> contestSetChampionPoint;                        // false: not handled
  // ---- effects and sounds ----
  std::function<void(const std::string& name, const eng::Vec3& point, int count, float delay)> playEffect;
  std::function<void(std::string_view name)> playSound;                // unset: silent
  std::function<void()> vibrate;                                        // unset: nothing
  // ---- the main panel ----
  std::function<bool()> mainPanelExists;                                // unset: true
  std::function<bool()> mainPanelIsOpen;                                // unset: true
  std::function<void(bool open)> setMainPanelOpen;                      // unset: nothing

  // The current world's hooks (fresh for every world).
  static RaceHooks& Get();

  // Calls with the fallbacks above.
  static void GameStart();
  static bool ContestReading();
  static void ContestIsReaded();
  static void ContestStartTicking(std::function<void()> cb_);
  static eng::Event<>* RestartGameEvent();
  static StageManager* CurStage();
  static StageType CurStageType();
  static eng::SceneObject* GetMotoSkinObj(int id_);
  static const eng::SceneObject* RandomBoxItem();
  static const eng::SceneObject* RandomMoneyItem();
  // The authored cargo templates the pickers fall back to.
  static const eng::SceneObject* DefaultRandomBoxItem();
  static const eng::SceneObject* DefaultRandomMoneyItem();
  static void PlayEffect(const std::string& name_, const eng::Vec3& point_, int count_, float dely_);
  static void PlaySound(std::string_view name_);
  static void Vibrate();
  static bool MainPanelExists();
  static bool MainPanelIsOpen();
  static void SetMainPanelOpen(bool open);
};

}  // namespace mc
