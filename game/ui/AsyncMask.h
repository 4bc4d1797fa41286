#pragma once
// The mask panel (AsyncMaskPanel) that UIManager puts up while a panel is being created, so nothing under it
// is touched before the panel arrives. It comes down once the awaited panel has opened, or its creation
// failed. The mask is a panel too: resident, of scene All and preloaded, and the one panel created without a
// mask, or opening it would ask for itself forever.
#include <any>

#include "game/ui/PanelType.h"

namespace mc {

class OpenClosePanel;
class UIManager;

class AsyncMask {
 public:
  explicit AsyncMask(UIManager& ui) : ui_(ui) {}

  static bool NeededFor(PanelType type) { return type != PanelType::AsyncMaskPanel; }

  void Open();
  // Closes the mask if it exists and is open.
  void Close();
  // Opens `panel` with `params`; the mask then comes down, unless `panel` is the mask.
  void OpenAndUncover(OpenClosePanel* panel, const std::any& params);

 private:
  UIManager& ui_;
};

}  // namespace mc
