#pragma once
// How start-up and level loading reach UIManager: the start-up hooks (listeners, the preload of scene All and
// the wait for it), the panel configuration's delivery and the level's UI scene; and the level events it
// follows: a new level closes every non-Global panel, a loaded level holds its start until the panels of its
// UI scene exist, and the canvas offset is taken before the level starts.
#include "engine/scene/Routine.h"

namespace mc {

class UIManager;

class PanelLevelHooks {
 public:
  explicit PanelLevelHooks(UIManager& ui) : ui_(ui) {}

  // Each hook asks for the live manager of the current run, so a hook left from an earlier run does nothing.
  static void Install();
  // Subscribes to the level manager's events, once.
  void Listen();
  void StopListening();

 private:
  void OnStartLoadingNewLevel();
  void OnLevelLoaded();
  void OnLevelPreStart();
  eng::Routine LevelLoadedRoutine();

  UIManager& ui_;
  bool listening_ = false;
};

}  // namespace mc
