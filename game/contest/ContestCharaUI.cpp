/*
 * Places a rider's name label on the screen canvas. When the manager lays out the labels, Wanted
 * proposes a box from the rider's projected position and Place applies the arranged result;
 * otherwise the late update positions the label by itself.
 */
#include "game/contest/ContestCharaUI.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/race/PickupSupport.h"
#include "game/ui/TopBars.h"

namespace mc {

void ContestCharaUI::OnCreate() {
  if (follow) canvas_ = follow->gameObject()->GetComponentInParent<eng::Canvas>();
}

void ContestCharaUI::SetData(const std::string& name_) {
  if (charaName) charaName->text = name_;
}

void ContestCharaUI::OnLateUpdate() {
  if (!placedByManager)
    PickupSupport::PlaceOverWorld(follow.get(), canvas_.get(), transform()->position(), showDistance);
}

eng::Vec2 ContestCharaUI::CanvasSize() const { return canvas_ ? canvas_->CanvasSize() : eng::Vec2(0.f); }

NameLabelLayout::Box ContestCharaUI::Wanted() const {
  NameLabelLayout::Box box;
  if (!follow || !canvas_) return box;
  box.size = follow->sizeDelta;
  eng::Camera* cam = eng::Camera::main(follow->world());
  const float k = canvas_->ScaleFactor();
  if (!cam || k <= 0.f) return box;
  const eng::Vec3 screen = cam->WorldToScreenPoint(transform()->position());
  if (screen.z <= 0.f || screen.z > showDistance) return box;
  // Screen pixels become canvas units: pixel 1080 at a scale factor of 2 is 540.
  const eng::Vec2 anchor = eng::Vec2(screen.x, screen.y) / k;
  // Shifts from the pivot to the centre. A pivot of (0.5, 0) and a size of (200, 40) move it up by
  // 20; Place subtracts the same offset.
  box.centre = anchor + (eng::Vec2(0.5f) - follow->pivot) * box.size;
  // A label a whole label above the bars' edge (a rider far up the road) is left out.
  box.shown = box.Bottom() <= TopBars::MaxY(CanvasSize().y, 0.f);
  return box;
}

void ContestCharaUI::Place(const NameLabelLayout::Box& box) {
  if (!follow) return;
  if (box.shown) follow->anchoredPosition = box.centre - (eng::Vec2(0.5f) - follow->pivot) * box.size;
  // SetActive is called only when the visibility changes.
  if (follow->gameObject()->activeSelf() != box.shown) follow->gameObject()->SetActive(box.shown);
}

}  // namespace mc
