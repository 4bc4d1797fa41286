/*
 * Writes a dollar amount into the label and, late in each frame, has its screen rectangle placed
 * over this object's world position, using the canvas found in OnCreate.
 */
#include "game/race/FinishStepMoneyCanvas.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "game/race/PickupSupport.h"

namespace mc {

void FinishStepMoneyCanvas::OnCreate() {
  if (follow) canvas_ = follow->gameObject()->GetComponentInParent<eng::Canvas>();
}

void FinishStepMoneyCanvas::SetMoney(int n_) {
  if (money) money->text = "$" + std::to_string(n_);
}

void FinishStepMoneyCanvas::OnLateUpdate() {
  PickupSupport::PlaceOverWorld(follow.get(), canvas_.get(), transform()->position(), showDistance);
}

}  // namespace mc
