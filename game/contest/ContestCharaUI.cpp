/*
 * Finds the label's canvas once at creation, then in each late update places the label over this
 * component's own position, within showDistance.
 */
#include "game/contest/ContestCharaUI.h"

#include "engine/ui/Canvas.h"
#include "game/race/PickupSupport.h"

namespace mc {

void ContestCharaUI::OnCreate() {
  if (follow) canvas_ = follow->gameObject()->GetComponentInParent<eng::Canvas>();
}

void ContestCharaUI::SetData(const std::string& name_) {
  if (charaName) charaName->text = name_;
}

void ContestCharaUI::OnLateUpdate() {
  PickupSupport::PlaceOverWorld(follow.get(), canvas_.get(), transform()->position(), showDistance);
}

}  // namespace mc
