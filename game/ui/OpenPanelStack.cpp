#include "game/ui/OpenPanelStack.h"

#include <algorithm>

namespace mc {

void OpenPanelStack::Closing(OpenClosePanel* panel) {
  auto it = std::find_if(open_.begin(), open_.end(), [panel](auto& p) { return p.get() == panel; });
  if (it != open_.end()) open_.erase(it);
}

void OpenPanelStack::Forget(OpenClosePanel* panel) {
  std::erase_if(open_, [panel](auto& p) { return !p || p.get() == panel; });
}

bool OpenPanelStack::IsOpen(PanelType type) const {
  return std::any_of(open_.begin(), open_.end(), [type](auto& p) { return p && p->type == type; });
}

void OpenPanelStack::CloseFirst(PanelType type) {
  for (auto& p : open_)
    if (p && p->type == type) {
      OpenClosePanel* panel = p.get();
      panel->ClosePanel();
      return;
    }
}

// Each close takes the panel out of the open list, so the walk goes over a copy; a local copy also survives a
// close handler that closes more panels.
void OpenPanelStack::CloseAll(bool (*pick)(const OpenClosePanel&, PanelGroup), PanelGroup group) {
  const List copy = open_;
  for (auto& p : copy)
    if (p && pick(*p, group)) p->ClosePanel();
}

void OpenPanelStack::CloseAllExceptGlobal() {
  CloseAll([](const OpenClosePanel& p, PanelGroup) { return p.group != PanelGroup::Global; },
           PanelGroup::None);
}

void OpenPanelStack::CloseAllOfGroup(PanelGroup group) {
  CloseAll([](const OpenClosePanel& p, PanelGroup g) { return p.group == g; }, group);
}

}  // namespace mc
