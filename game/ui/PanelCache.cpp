/*
 * Works directly on the manager's map of weakly held panels, so a lookup can find an entry whose
 * panel is already gone and each method has to allow for that.
 */
#include "game/ui/PanelCache.h"

#include "game/core/LogUtils.h"

namespace mc {

OpenClosePanel* PanelCache::Get(PanelType type) const {
  auto it = panels_.find(type);
  return it == panels_.end() ? nullptr : it->second.get();
}

void PanelCache::Register(OpenClosePanel* panel) {
  auto it = panels_.find(panel->type);
  // An entry whose panel is gone does not block its type; the assignment below replaces it.
  if (it != panels_.end() && it->second) {
    LogUtils::LogWarningFormat("{0} already registed!", ToString(panel->type));
    return;
  }
  panels_[panel->type] = panel;
}

void PanelCache::Remove(PanelType type, OpenClosePanel* panel) {
  auto it = panels_.find(type);
  // Unlike Forget, this also clears an entry whose panel is gone, whichever panel was passed.
  if (it != panels_.end() && (it->second.get() == panel || !it->second)) panels_.erase(it);
}

void PanelCache::Forget(OpenClosePanel* panel) {
  auto it = panels_.find(panel->type);
  if (it != panels_.end() && it->second.get() == panel) panels_.erase(it);
}

std::vector<PanelType> PanelCache::Types() const {
  std::vector<PanelType> types;
  for (auto& [type, panel] : panels_) types.push_back(type);
  return types;
}

}  // namespace mc
