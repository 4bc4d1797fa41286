#pragma once
// One page of the skin collection: a fixed set of tiles, the tiles' taps forwarded as one event,
// and the random-unlock animation that runs over the page's locked tiles.
#include <functional>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinType.h"

namespace mc {

class SkinPages : public eng::Component {
 public:
  static constexpr int HIGHLIGHTS = 4;
  static constexpr float HIGHLIGHT_SECONDS = 0.5f;

  std::vector<eng::Ref<SkinItem>> items;
  eng::Event<int, SkinItem::ResultCallback> SelectItemEvent;
  std::function<void()> randomAnimCB;
  int unlockId = 0;

  static void Reflect(eng::TypeBuilder<SkinPages>& b) { b.Field("items", &SkinPages::items); }

  // Sets the tiles from `data_` (one entry per tile); a tile whose id has no row in the skin
  // table of `type_` is hidden.
  void Init(const std::vector<SkinData>& data_, SkinType type_, int currentId);
  void Flush(int id_);
  void Unlock(int id_, std::function<void()> cb_);
  void StopRandomAnim();
  void UnItemsClickEvent();
  void OnClick(int id_, SkinItem::ResultCallback cb_);
  // The tiles a random unlock may pick: locked and shown.
  std::vector<SkinItem*> LockedTiles() const;
  bool Animating() const { return animating; }

  void OnDestroyed() override;

 private:
  eng::Routine RandomUnLockSkinAnim(int id_);
  SkinItem* Tile(int id_) const;

  std::vector<eng::Ref<SkinItem>> _items;
  bool animating = false;
};

}  // namespace mc
