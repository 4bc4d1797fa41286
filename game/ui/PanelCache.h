#pragma once
// The live panel instances for UIManager, one per panel type (sub-panels of type None never register). A
// second instance of a type is refused while the first lives, so the first one stays the panel of its type.
#include <map>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/PanelType.h"

namespace mc {

class PanelCache {
 public:
  using Map = std::map<PanelType, eng::Ref<OpenClosePanel>>;

  // `panels` is UIManager's cachePanels.
  explicit PanelCache(Map& panels) : panels_(panels) {}

  // The live instance, open or not; null when there is none.
  OpenClosePanel* Get(PanelType type) const;
  // Refused, with a warning, while a live panel of the type is registered.
  void Register(OpenClosePanel* panel);
  // Takes `panel` out as the panel of `type`; a refused duplicate leaves the registered one in.
  void Remove(PanelType type, OpenClosePanel* panel);
  // Takes a destroyed panel out, if it is the registered one.
  void Forget(OpenClosePanel* panel);
  // Drops the entry of `type` whatever it holds.
  void Drop(PanelType type) { panels_.erase(type); }
  // The registered types, in order, for a walk that may destroy panels on its way.
  std::vector<PanelType> Types() const;

 private:
  Map& panels_;
};

}  // namespace mc
