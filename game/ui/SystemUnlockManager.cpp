/*
 * Keeps one open flag per system and announces each update; a system with no record since the last
 * login reads as locked, with a warning.
 */
#include "game/ui/SystemUnlockManager.h"

#include "game/core/LogUtils.h"

namespace mc {

void SystemUnlockManager::UpdateSystemUnLockState(SystemType system_, bool unlock_) {
  SystemUnlockInfo& info = systemInfo[system_];
  info.System = system_;
  info.Open = unlock_;
  // Raised after the record is stored, so a listener calling IsSystemUnlock gets the new state.
  SystemUnlockStateChangEvent.Raise(system_, unlock_);
}

bool SystemUnlockManager::IsSystemUnlock(SystemType system_) const {
  if (system_ == SystemType::None) return true;
  auto it = systemInfo.find(system_);
  if (it != systemInfo.end()) return it->second.Open;
  LogUtils::LogWarningFormat("can not found System  {0}", ToString(system_));
  return false;
}

void SystemUnlockManager::OnLogin(bool init_) {
  GameSystem::OnLogin(init_);
  systemInfo.clear();
}

}  // namespace mc
