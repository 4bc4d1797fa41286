/*
 * Covers the screen with the mask panel during a wait; OpenAndUncover opens the awaited panel
 * before closing the mask, so no uncovered moment lies between.
 */
#include "game/ui/AsyncMask.h"

#include "game/ui/OpenClosePanel.h"
#include "game/ui/UIManager.h"

namespace mc {

void AsyncMask::Open() { ui_.OpenPanel(PanelType::AsyncMaskPanel); }

void AsyncMask::Close() {
  OpenClosePanel* mask = ui_.GetPanel(PanelType::AsyncMaskPanel);
  if (mask && mask->IsOpen) mask->ClosePanel();
}

void AsyncMask::OpenAndUncover(OpenClosePanel* panel, const std::any& params) {
  panel->OpenPanel(params);
  if (panel->type != PanelType::AsyncMaskPanel) Close();
}

}  // namespace mc
