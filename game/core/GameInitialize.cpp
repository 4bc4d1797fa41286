/*
 * Boots the game as one coroutine that passes through stages, each holding the next back until it
 * is done: screen size, three lists of start-up templates, configurations, preloads, system
 * set-up, panels, then the main level. Progress is polled frame by frame through outstanding_ and
 * the hooks. The hooks and the init event are function-local statics, so other code can fill them
 * or subscribe before a boot component exists.
 */
#include "game/core/GameInitialize.h"

#include "engine/scene/Application.h"
#include "game/core/FrameRate.h"
#include "game/core/GameUpdate.h"
#include "game/core/Global.h"
#include "game/core/InitScreenResolution.h"
#include "game/core/LevelManager.h"
#include "game/core/LogUtils.h"
#include "game/core/ResourceManager.h"
#include "game/core/SaveStoreHooks.h"
#include "game/core/StartUpOutcome.h"

namespace mc {

eng::Event<>& GameInitialize::GameInitEvent() {
  static eng::Event<> event;
  return event;
}

GameInitialize::PanelHooks& GameInitialize::Panels() {
  static PanelHooks hooks;
  return hooks;
}

GameInitialize::ConfigHooks& GameInitialize::Configs() {
  static ConfigHooks hooks;
  return hooks;
}

bool& GameInitialize::ShowFrameRequested() {
  static bool requested = false;
  return requested;
}

// Looks the component up without Instance(), which would create one. The search covers a boot
// component whose OnCreate has not run yet, as may happen when GameManager asks from its own
// OnCreate.
bool GameInitialize::SaveInOneSetting() {
  GameInitialize* gi = RawInstance();
  if (!gi && eng::World::Current()) gi = eng::World::Current()->FindObjectOfType<GameInitialize>(true);
  return gi && gi->SaveInOne;
}

void GameInitialize::OnCreate() {
  ASingleton<GameInitialize>::OnCreate();
  eng::Application::targetFrameRate = TargetFrame;
  eng::Application::runInBackground = true;
  // The request is read once, here, so it has to be set before this component is created.
  if (ShowFrame || ShowFrameRequested()) gameObject()->AddComponent<FrameRate>();
}

void GameInitialize::OnFirstFrame() {
  ResourceManager::Instance();
  if (GameUpdate* gu = GameUpdate::Instance()) gu->StartGameUpdate(false);
}

void GameInitialize::OnGameInit() {
  SaveStoreHooks::CheckCacheDir(SaveInOne);
  GameInitEvent().Raise();
}

eng::Routine GameInitialize::EnterGame() {
  InitScreenResolution* res = InitScreenResolution::Instance();
  eng::Ref<InitScreenResolution> resRef(res);
  while (resRef && !resRef->IsSuccess()) co_await eng::WaitFrame{};

  ResourceManager* rm = ResourceManager::Instance();
  for (const std::vector<LoadPrefabConfig>* list : {&firstLaodPrefabs, &secondLoadPrefabs, &otherLoadPrefabs}) {
    // Set to the full count before the first request, so a callback that runs at once still counts
    // down correctly: 3 entries go 3, 2, 1, 0. The next list starts only at 0.
    outstanding_ = static_cast<int>(list->size());
    for (const LoadPrefabConfig& entry : *list) {
      const std::string name = entry.name;
      const eng::Vec3 pos = entry.pos;
      rm->CreatInstanceAsync(
          name,
          [this, name, pos](eng::SceneObject* o, const std::any&) {
            o->name = name;
            o->transform()->SetLocalPosition(pos);
            outstanding_ -= 1;
          },
          // A start-up template that cannot be made is already logged; it must still count,
          // or the boot would wait for it for ever.
          [this](const std::string&) { outstanding_ -= 1; });
    }
    co_await eng::WaitFrame{};
    while (outstanding_ > 0) co_await eng::WaitFrame{};
  }

  if (Panels().registerListener) Panels().registerListener();
  if (Configs().loadAll) Configs().loadAll();
  // Stopped() also ends the wait, or a load that never completes would hold the boot here.
  co_await eng::WaitUntil([] { return StartUpOutcome::Stopped() || !Configs().isLoaded || Configs().isLoaded(); });
  if (StartUpOutcome::Stopped()) co_return;  // already said why; the run ends with a failure

  rm->PreLoads();
  while (!rm->PreLoadFinish) co_await eng::WaitFrame{};

  // GameManager answers this event by running each system's Init, so configurations and preloads
  // must be finished first.
  OnGameInit();

  if (Panels().preloadAllPanels) Panels().preloadAllPanels();
  while (Panels().hasWaiting && Panels().hasWaiting()) co_await eng::WaitFrame{};

  LogUtils::Log("Game Initialize Pre loading finish!!!!");
  co_await eng::WaitEndOfFrame{};
  if (LevelManager* lm = LevelManager::Instance()) lm->StartLevel(Global::MAIN_LEVEL_NAME, true);
}

}  // namespace mc
