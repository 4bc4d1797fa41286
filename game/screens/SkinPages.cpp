/*
 * Fills a page's tiles from skin records, relays their taps and plays the random unlock. A tap
 * goes from the tile's ClickEvent through OnClick to SelectItemEvent, carrying the tile's answer
 * callback with it. Unlock only animates a skin the caller has already chosen: highlights jump
 * over locked tiles, then the chosen tile plays its own opening. The finish callback is kept in
 * `randomAnimCB` so that StopRandomAnim can call it too.
 */
#include "game/screens/SkinPages.h"

#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/MotoSkinConfigContainer.h"
#include "game/config/SkinConfigContainer.h"

namespace mc {

namespace {
// The configured icon of a skin; no value when the table has no row for it.
std::optional<std::string> IconOf(SkinType type, int id) {
  ConfigManager* cm = ConfigManager::Instance();
  if (!cm) return std::nullopt;
  if (type == SkinType::MotoSkin) {
    const auto* t = cm->GetContainer<MotoSkinConfigContainer>();
    if (!t->HasDataBean(id)) return std::nullopt;
    return t->GetDataBean(id)->icon;
  }
  const auto* t = cm->GetContainer<SkinConfigContainer>();
  if (!t->HasDataBean(id)) return std::nullopt;
  return t->GetDataBean(id)->icon;
}
}  // namespace

void SkinPages::Init(const std::vector<SkinData>& data_, SkinType type_, int currentId) {
  // Dropping the old subscriptions first keeps a repeated Init from relaying one tap twice.
  UnItemsClickEvent();
  for (std::size_t i = 0; i < items.size(); ++i) {
    SkinItem* tile = items[i].get();
    if (!tile) continue;
    const std::optional<std::string> icon = i < data_.size() ? IconOf(type_, data_[i].Id) : std::nullopt;
    // No value means no table row and hides the tile; a row with an empty icon still shows, using
    // the tile's drawing.
    if (!icon) {
      tile->gameObject()->SetActive(false);
      continue;
    }
    tile->gameObject()->SetActive(true);
    tile->SetData(data_[i], *icon, currentId);
    tile->ClickEvent.Subscribe(this, [this](int id, SkinItem::ResultCallback cb) { OnClick(id, std::move(cb)); });
  }
}

void SkinPages::OnDestroyed() { UnItemsClickEvent(); }

void SkinPages::UnItemsClickEvent() {
  for (auto& tile : items)
    if (tile) tile->ClickEvent.Unsubscribe(this);
}

void SkinPages::OnClick(int id_, SkinItem::ResultCallback cb_) { SelectItemEvent.Raise(id_, std::move(cb_)); }

void SkinPages::Flush(int id_) {
  for (auto& tile : items)
    if (tile && tile->gameObject()->activeSelf()) tile->Flush(id_);
}

std::vector<SkinItem*> SkinPages::LockedTiles() const {
  std::vector<SkinItem*> out;
  for (auto& tile : items)
    if (tile && tile->gameObject()->activeSelf() && !tile->Data().open) out.push_back(tile.get());
  return out;
}

SkinItem* SkinPages::Tile(int id_) const {
  for (auto& tile : items)
    if (tile && tile->GetId() == id_) return tile.get();
  return nullptr;
}

void SkinPages::Unlock(int id_, std::function<void()> cb_) {
  randomAnimCB = std::move(cb_);
  unlockId = id_;
  StartRoutine(RandomUnLockSkinAnim(id_));
}

eng::Routine SkinPages::RandomUnLockSkinAnim(int id_) {
  animating = true;
  _items.clear();
  for (auto& tile : items)
    if (tile && !tile->Data().open) _items.push_back(tile);
  eng::Random& rng = world()->random();
  // The picks are for show and may repeat a tile; `id_` alone decides what opens. Four highlights
  // of half a second take two seconds.
  for (int i = 0; i < HIGHLIGHTS && !_items.empty(); ++i) {
    for (auto& t : _items)
      if (t) t->RandomSelect(false);
    if (auto& pick = _items[static_cast<std::size_t>(rng.Range(0, static_cast<int>(_items.size())))]) pick->RandomSelect(true);
    co_await eng::WaitSeconds(HIGHLIGHT_SECONDS);
  }
  for (auto& t : _items)
    if (t) t->RandomSelect(false);
  if (SkinItem* tile = Tile(id_)) {
    // From here the animation runs as the tile's routine, so the callback checks that the page
    // still exists.
    eng::Ref<SkinPages> self(this);
    tile->OpenSkin([self] {
      if (!self) return;
      self->animating = false;
      if (self->randomAnimCB) self->randomAnimCB();
    });
  } else {
    animating = false;
    if (randomAnimCB) randomAnimCB();
  }
}

void SkinPages::StopRandomAnim() {
  // This ends only the page's highlight phase; the blinking belongs to the tile and is cut by
  // StopOpenSkinAnim, which also completes the opening if it had not begun.
  StopAllRoutines();
  for (auto& t : _items)
    if (t) t->RandomSelect(false);
  animating = false;
  eng::Ref<SkinPages> self(this);
  if (SkinItem* tile = Tile(unlockId))
    tile->StopOpenSkinAnim([self] {
      if (self && self->randomAnimCB) self->randomAnimCB();
    });
}

}  // namespace mc
