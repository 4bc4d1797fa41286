/*
 * Loads one level at a time and, on success, raises the start, loaded and activated events in that
 * order. With AutoActive the last follows a frame after loading; otherwise the scene waits until
 * ActiveLevel runs. _newLevel holds the name until activation or failure clears it, and CurLevel
 * takes it only on activation.
 */
#include "game/core/LevelLoader.h"

#include <memory>

#include "engine/assets/Assets.h"
#include "game/core/LogUtils.h"

namespace mc {

void LevelLoader::LoadLevelAsync(const std::string& name_, bool autoActive_) {
  if (InLoading) {
    LogUtils::LogWarningFormat("{0} level is loading ,can not load new level!", _newLevel);
    return;
  }
  InLoading = true;
  LevelStartLoadEvent.Raise();
  _lastLevel = _newLevel;
  _preScene = _loadScene;
  _newLevel = name_;
  _actived = false;
  AutoActive = autoActive_;
  eng::Assets* assets = eng::Assets::Of(world());
  if (!assets) {
    InLoading = false;
    LogUtils::LogErrorFormat("LoadLevel {0} failed", _newLevel);
    _newLevel.clear();
    return;
  }
  eng::Ref<LevelLoader> self(this);
  assets->LoadScene(
      name_, autoActive_, [self](eng::Scene* s) { if (self) self->OnLoaded(s); },
      [self](const std::string&, const std::string&) { if (self) self->OnLoaded(nullptr); });
}

void LevelLoader::OnLoaded(eng::Scene* scene) {
  InLoading = false;
  // A failed load raises no loaded or activated event; listeners have heard only the start.
  if (!scene) {
    LogUtils::LogErrorFormat("LoadLevel {0} failed", _newLevel);
    _newLevel.clear();
    return;
  }
  _loadScene = scene;
  if (AutoActive) {
    _actived = true;
    CurLevel = _newLevel;
    _newLevel.clear();
    if (!_lastLevel.empty()) {
      // The single-mode load has already replaced it; releasing twice is harmless.
      if (eng::Assets* a = eng::Assets::Of(world())) a->ReleaseScene(_preScene.get());
      _lastLevel.clear();
    }
  }
  LevelLoadedEvent.Raise();
  if (AutoActive) StartRoutine(RaiseActivedNextFrame());
}

eng::Routine LevelLoader::RaiseActivedNextFrame() {
  co_await eng::WaitFrame{};
  LevelActivedEvent.Raise();
}

eng::Routine LevelLoader::ActiveLevel() {
  co_await eng::WaitFrame{};
  // An automatic load has already set _actived, and without a loaded scene there is nothing to
  // activate.
  if (_actived || !_loadScene) {
    LogUtils::LogWarning("can not need activeLevel!");
    co_return;
  }
  // Shared: the asset system may answer after this routine was stopped.
  auto done = std::make_shared<bool>(false);
  if (eng::Assets* a = eng::Assets::Of(world())) a->ActivateScene(_loadScene.get(), [done] { *done = true; });
  co_await eng::WaitUntil([done] { return *done; });
  _actived = true;
  // CurLevel takes the name before it is cleared, and both happen before the event, so listeners
  // find the new level current.
  CurLevel = _newLevel;
  _newLevel.clear();
  LevelActivedEvent.Raise();
}

}  // namespace mc
