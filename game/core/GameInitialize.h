#pragma once
// The boot component: prepares the engine at creation, starts the content updater on its first
// frame, and runs the start-up sequence once the content is up to date.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/core/ASingleton.h"

namespace mc {

struct LoadPrefabConfig {
  std::string name;
  eng::Vec3 pos{0.f};
  static void Reflect(eng::TypeBuilder<LoadPrefabConfig>& b) {
    b.Field("name", &LoadPrefabConfig::name).Field("pos", &LoadPrefabConfig::pos);
  }
};

class GameInitialize : public ASingleton<GameInitialize> {
 public:
  bool ShowFrame = false;
  int TargetFrame = 60;
  bool SaveInOne = false;
  std::vector<LoadPrefabConfig> firstLaodPrefabs;
  std::vector<LoadPrefabConfig> secondLoadPrefabs;
  std::vector<LoadPrefabConfig> otherLoadPrefabs;

  static void Reflect(eng::TypeBuilder<GameInitialize>& b) {
    b.Field("ShowFrame", &GameInitialize::ShowFrame)
        .Field("TargetFrame", &GameInitialize::TargetFrame)
        .Field("SaveInOne", &GameInitialize::SaveInOne)
        .Field("firstLaodPrefabs", &GameInitialize::firstLaodPrefabs)
        .Field("secondLoadPrefabs", &GameInitialize::secondLoadPrefabs)
        .Field("otherLoadPrefabs", &GameInitialize::otherLoadPrefabs);
  }

  // The frame-rate display asked for from outside the content (the executable's --show-fps);
  // on when either this or the boot scene's ShowFrame is.
  static bool& ShowFrameRequested();

  // Raised once, when the configurations and the panel configuration are loaded.
  static eng::Event<>& GameInitEvent();
  // The boot component's SaveInOne (false when there is none yet).
  static bool SaveInOneSetting();

  // What start-up asks of the panel manager; the UI layer fills these in.
  struct PanelHooks {
    std::function<void()> registerListener;
    std::function<void()> preloadAllPanels;
    std::function<bool()> hasWaiting;
  };
  static PanelHooks& Panels();
  // What start-up asks of the configuration tables; app/ fills these in.
  struct ConfigHooks {
    std::function<void()> loadAll;   // unset: nothing to load
    std::function<bool()> isLoaded;  // unset: loaded
  };
  static ConfigHooks& Configs();

  eng::Routine EnterGame();
  void OnGameInit();

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  // Instances of the current start-up list still on their way.
  int outstanding_ = 0;
};

}  // namespace mc
