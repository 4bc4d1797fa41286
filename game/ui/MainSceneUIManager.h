#pragma once
// The main scene's router from a game system to the panel that shows it. Back buttons ask it for
// `SystemType::None`, whose row names the panel to return to.
#include <any>
#include <map>
#include <vector>

#include "game/core/ASingleton.h"
#include "game/ui/SystemPanelConfig.h"

namespace mc {

class SystemUnlockManager;

class MainSceneUIManager : public ASingleton<MainSceneUIManager> {
 public:
  std::vector<SystemPanelConfig> systemMainPanelConfigList;

  static void Reflect(eng::TypeBuilder<MainSceneUIManager>& b) {
    b.Field("systemMainPanelConfigList", &MainSceneUIManager::systemMainPanelConfigList);
  }

  void OnCreate() override;
  void OpenTargetSystem(SystemType system_, const std::any& params_ = {});
  void openTargetSystemImple(const SystemPanelConfig& config, const std::any& params_);
  SystemUnlockManager* UnlockMgr();

 private:
  std::map<SystemType, SystemPanelConfig> systemMainPanelConfig;
  SystemUnlockManager* unlockMgr = nullptr;
};

}  // namespace mc
