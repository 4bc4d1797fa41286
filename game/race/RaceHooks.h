#pragma once
// What the stage, the rider and the bike ask of systems around them: the race flow, the cargo
// templates, pooled effects, sounds and the main panel. Whoever owns the other side sets its
// hooks when it starts; an unset hook falls back as noted, so the race pieces also run on their
// own (tests, headless runs, before those systems exist). One set per world, like the singletons.
#include <functional>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Mathf.h"
#include "game/config/StageType.h"

namespace eng {
class SceneObject;
}

namespace mc {

class StageManager;

struct RaceHooks {
  // ---- the race flow ----
  std::function<void()> gameStart;                                      // unset: nothing
  std::function<bool()> contestReading;                                 // unset: false
  std::function<void()> contestIsReaded;                                // unset: nothing
  std::function<void(std::function<void()>)> contestStartTicking;       // unset: the home panel countdown
  std::function<eng::Event<>*()> restartGameEvent;                      // unset: no subscription
  std::function<StageManager*()> curStage;                              // unset: the game manager's stage
  std::function<eng::SceneObject*(int id)> getMotoSkinObj;              // unset: the skin row's template
  // ---- cargo templates (prototypes, not instances) ----
  std::function<const eng::SceneObject*()> randomBoxItem;               // unset: an authored cargo box
  std::function<const eng::SceneObject*()> randomMoneyItem;             // unset: an authored money object
  // ---- effects and sounds ----
  std::function<void(const std::string& name, const eng::Vec3& point, int count, float delay)> playEffect;
  std::function<void(const std::string& name)> playSound;              // unset: silent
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
  static void PlayEffect(const std::string& name_, const eng::Vec3& point_, int count_, float dely_);
  static void PlaySound(const std::string& name_);
  static bool MainPanelExists();
  static bool MainPanelIsOpen();
  static void SetMainPanelOpen(bool open);
};

}  // namespace mc
