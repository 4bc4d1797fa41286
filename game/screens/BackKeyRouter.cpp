/*
 * Gives one press of the back key to at most one panel: the alert panel if it is open, otherwise
 * the first open panel found from the end of the UI manager's list. It keeps no state, and what
 * the press does is left to that panel's own OnBackKey.
 */
#include "game/screens/BackKeyRouter.h"

#include "game/core/Texts.h"
#include "game/host/SDKManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/BasePanel.h"
#include "game/ui/UIManager.h"

namespace mc {
namespace {

// Covers and hints that come and go by themselves: not for the back key to close.
bool PassesBack(PanelType type) {
  switch (type) {
    case PanelType::LoadingPanel:
    case PanelType::MapChangePanel:
    case PanelType::AsyncMaskPanel:
    case PanelType::MoveTipsPanel:
    case PanelType::GameUpdatePanel: return true;
    default: return false;
  }
}

}  // namespace

void BackKeyRouter::OnBackKey() {
  UIManager* ui = UIManager::RawInstance();
  if (!ui) return;
  if (OpenClosePanel* alert = ui->GetPanel(PanelType::AlertPanel); alert && alert->IsOpen) {
    if (BasePanel* panel = alert->GetComponent<BasePanel>()) panel->OnBackKey();
    return;
  }
  const auto& open = ui->OpenedPanels();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    OpenClosePanel* panel = it->get();
    if (!panel || !panel->IsOpen || PassesBack(panel->type)) continue;
    // The search ends at this panel even if it has no BasePanel, so a press does not fall through
    // to a panel beneath it.
    if (BasePanel* behaviour = panel->GetComponent<BasePanel>()) behaviour->OnBackKey();
    return;
  }
}

void BackKeyRouter::AskToQuit() {
  AlertManager* alerts = AlertManager::Instance();
  if (!alerts) return;
  // The callback captures nothing, so it stays valid however late the answer comes.
  alerts->OpenAlertDialog(
      AlertType::YesOrNoMessage,
      [](bool quit) {
        if (!quit) return;
        if (SDKManager* sdk = SDKManager::Instance()) sdk->QuitToHost();
      },
      Texts::Get("quit.question"), Texts::Get("quit.yes"), Texts::Get("quit.no"), true);
}

}  // namespace mc
