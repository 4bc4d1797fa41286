#pragma once
// The content updater that runs first at start-up: checks the remote catalog, downloads what
// changed with progress, then starts the start-up routine.
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/core/ASingleton.h"

namespace mc {

class GameUpdate : public ASingleton<GameUpdate> {
 public:
  enum class UpdateState { None = 0, Init = 1, VerifyVersion = 2, VerifyVersionSuccess = 3, Download = 4, Finish = 5, Failed = 6 };

  eng::Event<UpdateState> UpdateStateChangedEvent;
  eng::Event<float> DownLoadProcessChangeEvent;
  std::vector<std::string> updateCatalogs;
  eng::RoutineHandle updateCoroution;

  UpdateState CurState() const { return _state; }
  void SetCurState(UpdateState s) {
    _state = s;
    UpdateStateChangedEvent.Raise(s);
  }

  void StartGameUpdate(bool update_);
  void UpdateFinished();

  void OnDestroyed() override;

 private:
  eng::Routine UpdateRoutine();
  eng::Routine DownloadRoutine();

  UpdateState _state = UpdateState::None;
  std::string _lastName;
  std::string _lastErr;
  std::vector<std::vector<std::string>> locators_;
};

}  // namespace mc
