#pragma once
// Loads a level's scene through the asset system, replacing the loaded scenes, and activates a
// scene that was loaded without automatic activation.
#include <string>

#include "engine/scene/Event.h"
#include "game/core/ASingleton.h"

namespace mc {

class LevelLoader : public ASingleton<LevelLoader> {
 public:
  eng::Event<> LevelStartLoadEvent;
  eng::Event<> LevelLoadedEvent;
  eng::Event<> LevelActivedEvent;
  bool InLoading = false;
  std::string CurLevel;
  bool AutoActive = false;

  const std::string& LoadingLevel() const { return _newLevel; }
  bool LevelActived() const { return _actived; }

  void LoadLevelAsync(const std::string& name_, bool autoActive_);
  eng::Routine ActiveLevel();

 private:
  void OnLoaded(eng::Scene* scene);
  eng::Routine RaiseActivedNextFrame();

  std::string _newLevel;
  bool _actived = false;
  std::string _lastLevel;
  eng::Ref<eng::Scene> _loadScene;
  eng::Ref<eng::Scene> _preScene;
};

}  // namespace mc
