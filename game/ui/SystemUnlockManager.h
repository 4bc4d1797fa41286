#pragma once
// Which of the game's systems are open. Held in memory only: every login locks them all again
// until their state is set; `None` (the way back to the main panel) is always open.
#include <map>

#include "engine/scene/Event.h"
#include "game/core/GameSystem.h"
#include "game/ui/SystemUnlockInfo.h"

namespace mc {

class SystemUnlockManager : public GameSystem {
 public:
  eng::Event<SystemType, bool> SystemUnlockStateChangEvent;

  void UpdateSystemUnLockState(SystemType system_, bool unlock_);
  bool IsSystemUnlock(SystemType system_) const;
  void OnLogin(bool init_) override;

 private:
  std::map<SystemType, SystemUnlockInfo> systemInfo;
};

}  // namespace mc
