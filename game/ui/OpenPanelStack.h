#pragma once
// The open panels for UIManager, in the order they finished opening: a panel is on the list from the end of
// its opening to the start of its closing. Closing several panels walks a copy, because each close takes its
// panel off the list (and a close handler may close more).
#include <vector>

#include "engine/scene/Handle.h"
#include "game/ui/OpenClosePanel.h"
#include "game/ui/PanelGroup.h"
#include "game/ui/PanelType.h"

namespace mc {

class OpenPanelStack {
 public:
  using List = std::vector<eng::Ref<OpenClosePanel>>;

  // `open` is UIManager's curOpendPanel.
  explicit OpenPanelStack(List& open) : open_(open) {}

  void Opened(OpenClosePanel* panel) { open_.emplace_back(panel); }
  // Off the list as its closing starts.
  void Closing(OpenClosePanel* panel);
  // Off the list for good (destroyed), with any entry whose panel is gone.
  void Forget(OpenClosePanel* panel);

  bool IsOpen(PanelType type) const;
  // Closes the first open panel of the type; nothing when none is open.
  void CloseFirst(PanelType type);
  void CloseAllExceptGlobal();
  void CloseAllOfGroup(PanelGroup group);

 private:
  void CloseAll(bool (*pick)(const OpenClosePanel&, PanelGroup), PanelGroup group);

  List& open_;
};

}  // namespace mc
