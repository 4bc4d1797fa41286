#pragma once
// The engine's sound: a pull-away clip on a press that gives way to the running loop, a stopping
// clip on a release, silence in a crash.
namespace mc {

class PlayerController;

class RiderEngineSound {
 public:
  explicit RiderEngineSound(PlayerController& rider) : rider_(rider) {}

  // Pull away (moving) or stop.
  void Play(bool moving);
  // The crash: the sound stops and the switch to the loop is called off.
  void Silence();

 private:
  // Calls off the pending switch to the loop; a timer that has fired may already serve another
  // event, so it is only let go.
  void DropLoopSwitch();
  // The pull-away clip has played: the running loop takes over.
  void StartLoop();

  PlayerController& rider_;
  bool loopStarted_ = false;  // the switch to the loop has fired
};

}  // namespace mc
