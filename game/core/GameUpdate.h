#pragma once
// The content updater that runs first at start-up: checks the remote catalog, downloads what
// changed with progress, then starts the start-up routine. The whole update has a time limit;
// when it fails or runs out of time, the transfer is abandoned, the failure is logged and raised
// (UpdateFailedEvent, for the status panel), and the game starts on the content it already has.
#include <chrono>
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
  // Raised once with the reason when the update is given up; the game then starts anyway.
  eng::Event<const std::string&> UpdateFailedEvent;
  // Seconds of real time the whole update (check and download) may take.
  float updateTimeLimit = 60.f;
  std::vector<std::string> updateCatalogs;
  eng::RoutineHandle updateCoroution;

  UpdateState CurState() const { return _state; }
  void SetCurState(UpdateState s) {
    _state = s;
    UpdateStateChangedEvent.Raise(s);
  }

  static void Reflect(eng::TypeBuilder<GameUpdate>& b) { b.Field("updateTimeLimit", &GameUpdate::updateTimeLimit); }

  void StartGameUpdate(bool update_);
  void UpdateFinished();

  void OnDestroyed() override;

 private:
  eng::Routine UpdateRoutine();
  eng::Routine DownloadRoutine();
  bool TimedOut() const { return std::chrono::steady_clock::now() >= deadline_; }
  // Failed, with the log line; stops what still runs and starts the game on the content at hand.
  void GiveUp(const std::string& logLine);

  UpdateState _state = UpdateState::None;
  std::string _lastName;
  std::string _lastErr;
  std::vector<std::vector<std::string>> locators_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
};

}  // namespace mc
