/*
 * Stores a sprite and a callback and binds the click once, so a later SetData swaps both without
 * subscribing twice; a click passes on the sprite currently shown.
 */
#include "game/screens/FlagItem.h"

namespace mc {

void FlagItem::SetData(const std::string& sprite, Callback cb) {
  callback = std::move(cb);
  if (!flagIcon) return;
  flagIcon->sprite = sprite;
  if (!button) {
    button = flagIcon->GetComponent<eng::Button>();
    if (button) button->onClick.Subscribe(this, [this] { OnClick(); });
  }
}

void FlagItem::OnClick() {
  if (callback && flagIcon) callback(flagIcon->sprite);
}

void FlagItem::OnDestroyed() {
  if (button) button->onClick.Unsubscribe(this);
}

}  // namespace mc
