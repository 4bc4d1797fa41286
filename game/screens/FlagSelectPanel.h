#pragma once
// A grid of flag icons; the panel holds the flag template and the grid the items are placed in,
// COLUMNS to a row, centred.
#include <vector>

#include "game/screens/FlagItem.h"
#include "game/ui/BasePanel.h"

namespace mc {

class FlagSelectPanel : public BasePanel {
 public:
  static constexpr int COLUMNS = 4;
  static constexpr float GAP = 20.f;

  eng::Ref<FlagItem> flagItem;
  eng::Ref<eng::Transform> grid;

  static void Reflect(eng::TypeBuilder<FlagSelectPanel>& b) {
    b.Field("flagItem", &FlagSelectPanel::flagItem).Field("grid", &FlagSelectPanel::grid);
  }

  // One item per sprite, each reporting its sprite to `cb` when clicked.
  void SetFlags(const std::vector<std::string>& sprites, FlagItem::Callback cb);
  const std::vector<eng::Ref<FlagItem>>& Items() const { return flagItems; }

 private:
  std::vector<eng::Ref<FlagItem>> flagItems;
};

}  // namespace mc
