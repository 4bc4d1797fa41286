/*
 * Rebuilds the grid from a template flag: the old copies are destroyed first, then one copy is
 * made, placed and bound for each sprite. Without a template nothing changes.
 */
#include "game/screens/FlagSelectPanel.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GridPlacement.h"

namespace mc {

void FlagSelectPanel::SetFlags(const std::vector<std::string>& sprites, FlagItem::Callback cb) {
  if (!flagItem) return;
  // With no grid assigned, the copies become siblings of the template.
  eng::Transform* parent = grid ? grid.get() : flagItem->transform()->parent();
  for (auto& item : flagItems)
    if (item) world()->Destroy(item->gameObject());
  flagItems.clear();
  const int count = static_cast<int>(sprites.size());
  for (const std::string& sprite : sprites) {
    eng::SceneObject* made = world()->Instantiate(flagItem->gameObject(), parent);
    // The number of items stored so far is the cell index: with four columns, the fifth flag,
    // index 4, starts the second row.
    GridPlacement::Place(made->GetComponent<eng::RectTransform>(), static_cast<int>(flagItems.size()), count, COLUMNS,
                         GAP);
    made->SetActive(true);
    auto* item = made->GetComponent<FlagItem>();
    if (!item) continue;
    item->SetData(sprite, cb);
    flagItems.push_back(item);
  }
}

}  // namespace mc
