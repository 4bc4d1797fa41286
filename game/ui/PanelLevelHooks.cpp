/*
 * Connects start-up and level loading to UIManager. Install fills shared hooks that look the
 * manager up on each call, while Listen ties one instance's handlers to the level events. When a
 * level has loaded, its start is paused, a routine requests the UI scene's panels and waits for
 * them, and then the start is resumed.
 */
#include "game/ui/PanelLevelHooks.h"

#include <string>

#include "game/core/GameInitialize.h"
#include "game/core/Global.h"
#include "game/core/LevelInitializer.h"
#include "game/core/LevelManager.h"
#include "game/core/ResourceManager.h"
#include "game/ui/HUDTextBar.h"
#include "game/ui/PanelConfigTable.h"
#include "game/ui/UIManager.h"

namespace mc {

void PanelLevelHooks::Install() {
  GameInitialize::PanelHooks& hooks = GameInitialize::Panels();
  hooks.registerListener = [] {
    if (UIManager* ui = UIManager::RawInstance()) ui->RegisterListener();
  };
  hooks.preloadAllPanels = [] {
    if (UIManager* ui = UIManager::RawInstance()) ui->AsyncLoadPreLoadingPanels(SceneType::All);
  };
  hooks.hasWaiting = [] {
    UIManager* ui = UIManager::RawInstance();
    return ui && ui->HasWaite();
  };
  ResourceManager::panelConfigSink = [](const std::string& text) {
    UIManager* ui = UIManager::RawInstance();
    if (!ui) return;
    PanelPrefabConfigs configs;
    if (PanelConfigTable::Parse(text, configs)) ui->OnPanleConfigLoaded(configs);
  };
  LevelInitializer::setUiScene = [](SceneType scene) {
    if (UIManager* ui = UIManager::RawInstance()) ui->SetCurUISceneType(scene);
  };
}

// Subscribed under the manager itself: these are its listeners, whoever holds the handlers.
void PanelLevelHooks::Listen() {
  LevelManager* lm = LevelManager::Instance();
  if (!lm || listening_) return;
  // Set only once a level manager was found, so a call made too early can be repeated; later
  // repeats add no second subscription.
  listening_ = true;
  lm->StartLoadingNewLevelEvent.Subscribe(&ui_, [this](const std::string&) { OnStartLoadingNewLevel(); });
  lm->LevelLoadedEvent.Subscribe(&ui_, [this] { OnLevelLoaded(); });
  lm->LevelPreStartEvent.Subscribe(&ui_, [this] { OnLevelPreStart(); });
}

void PanelLevelHooks::StopListening() {
  if (LevelManager* lm = LevelManager::RawInstance()) {
    lm->StartLoadingNewLevelEvent.Unsubscribe(&ui_);
    lm->LevelLoadedEvent.Unsubscribe(&ui_);
    lm->LevelPreStartEvent.Unsubscribe(&ui_);
  }
}

void PanelLevelHooks::OnStartLoadingNewLevel() { ui_.CloseAllPanelExceptGlobal(); }

void PanelLevelHooks::OnLevelLoaded() {
  LevelManager* lm = LevelManager::RawInstance();
  if (!lm) return;
  // The pause comes before the routine, which gives up a frame first; otherwise the level could
  // start without its panels.
  lm->PauseLevelStart();
  ui_.StartRoutine(LevelLoadedRoutine());
  // The world labels are pooled on the login level, or on the race's level when the game has no
  // login level (the shipped one), once.
  if (lm->CurLevel == Global::LOGIN_LEVEL_NAME || lm->CurLevel == Global::MAIN_LEVEL_NAME) {
    // Initialised turns true before the label pool arrives, so another load in the meantime does
    // not request the template twice.
    if (HUDTextBar* bar = HUDTextBar::Instance(); bar && !bar->Initialised()) bar->Init();
  }
}

eng::Routine PanelLevelHooks::LevelLoadedRoutine() {
  co_await eng::WaitFrame{};
  // The request must precede the wait: with nothing pending, HasWaite would be false at once and
  // the level would be released early.
  ui_.AsyncLoadPreLoadingPanels(ui_.CurUISceneType());
  while (ui_.HasWaite()) co_await eng::WaitFrame{};
  co_await eng::WaitFrame{};
  if (LevelManager* lm = LevelManager::RawInstance()) lm->ResumeLevelStart();
}

void PanelLevelHooks::OnLevelPreStart() { ui_.CalculateCanvasOffset(); }

}  // namespace mc
