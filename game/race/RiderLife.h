#pragma once
// The rider's crashes and comebacks: the short halt an obstacle causes, the crash (a respawn 15
// points back after 2 s, the revive offer, or the end of the race) and the revive.
#include "game/race/TimerHandle.h"

namespace mc {

class PlayerController;
class RiderEngineSound;

class RiderLife {
 public:
  // A normal race has this many respawns for free and then this many offered revives.
  static constexpr int FreeRevives = 1;
  static constexpr int AdsRevives = 1;

  RiderLife(PlayerController& rider, RiderEngineSound& sound) : rider_(rider), sound_(sound) {}

  // Instant standstill for half a second; the finger still down pulls away again after it.
  void Halt();
  // Schedules the respawn, offers the revive or ends the race.
  void Death();
  // The respawn point, 15 nav points behind the rider.
  void SetSavePoint();
  // The accepted revive offer: back at the save point with 5 boxes.
  void Revive();

 private:
  PlayerController& rider_;
  RiderEngineSound& sound_;
  TimerHandle haltTimer_;
};

}  // namespace mc
