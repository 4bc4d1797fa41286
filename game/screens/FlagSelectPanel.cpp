#include "game/screens/FlagSelectPanel.h"

#include "engine/scene/World.h"

namespace mc {

void FlagSelectPanel::SetFlags(const std::vector<std::string>& sprites, FlagItem::Callback cb) {
  if (!flagItem) return;
  eng::Transform* parent = grid ? grid.get() : flagItem->transform()->parent();
  for (auto& item : flagItems)
    if (item) world()->Destroy(item->gameObject());
  flagItems.clear();
  for (const std::string& sprite : sprites) {
    eng::SceneObject* made = world()->Instantiate(flagItem->gameObject(), parent);
    made->SetActive(true);
    auto* item = made->GetComponent<FlagItem>();
    if (!item) continue;
    item->SetData(sprite, cb);
    flagItems.push_back(item);
  }
}

}  // namespace mc
