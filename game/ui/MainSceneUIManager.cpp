/*
 * Turns a request for a system into an open panel: the lock check comes first, then the row
 * lookup, then the call to UIManager. The authored list is moved into a map once, at creation, so
 * rows added to the list later are not seen.
 */
#include "game/ui/MainSceneUIManager.h"

#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"
#include "game/core/Texts.h"
#include "game/ui/AlertManager.h"
#include "game/ui/SystemUnlockManager.h"
#include "game/ui/UIManager.h"

namespace mc {

void MainSceneUIManager::OnCreate() {
  ASingleton<MainSceneUIManager>::OnCreate();
  for (const SystemPanelConfig& row : systemMainPanelConfigList) {
    if (!systemMainPanelConfig.emplace(row.systemType, row).second)
      LogUtils::LogWarningFormat("MainSceneUIManager: system {0} listed twice; the first row is used",
                                 ToString(row.systemType));
  }
  systemMainPanelConfigList.clear();
}

SystemUnlockManager* MainSceneUIManager::UnlockMgr() {
  // Only a found manager is kept; after a null result the next call looks again.
  if (!unlockMgr) {
    GameManager* gm = GameManager::Instance();
    unlockMgr = gm ? gm->GetManager<SystemUnlockManager>() : nullptr;
  }
  return unlockMgr;
}

void MainSceneUIManager::OpenTargetSystem(SystemType system_, const std::any& params_) {
  SystemUnlockManager* unlock = UnlockMgr();
  // Without an unlock manager only None passes, so the way back still works while other systems
  // answer with the locked tip.
  const bool open = unlock ? unlock->IsSystemUnlock(system_) : system_ == SystemType::None;
  if (!open) {
    if (AlertManager* alerts = AlertManager::Instance()) alerts->OpenSimpleTips(Texts::Get("system.locked"));
    return;
  }
  auto it = systemMainPanelConfig.find(system_);
  if (it == systemMainPanelConfig.end()) {
    LogUtils::LogWarningFormat("system {0} default panle config not exists!", ToString(system_));
    return;
  }
  openTargetSystemImple(it->second, params_);
}

void MainSceneUIManager::openTargetSystemImple(const SystemPanelConfig& config, const std::any& params_) {
  if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(config.panel, params_);
}

}  // namespace mc
