/*
 * Shows how many cargo boxes the motorbike carries beyond those drawn, as a label beside the
 * stack. Creation finds the label's canvas; each late update then refreshes text and visibility if
 * the count changed, and places the label while there is something to show.
 */
#include "game/race/CargoCountLabel.h"

#include "game/core/Texts.h"
#include "game/race/MotoScript.h"
#include "game/race/PickupSupport.h"
#include "game/race/PlayerController.h"

namespace mc {
namespace {
// Beside the drawn stack's top, on the rider's right: over the stack it would hide its boxes.
constexpr float kBesideStack = 1.1f;
constexpr float kShowDistance = 60.f;
}  // namespace

void CargoCountLabel::OnCreate() {
  if (follow) canvas_ = follow->gameObject()->GetComponentInParent<eng::Canvas>();
}

void CargoCountLabel::OnLateUpdate() {
  PlayerController* rider = GetComponent<PlayerController>();
  MotoScript* moto = rider ? rider->m_moto.get() : nullptr;
  // No rider or no motorbike counts as zero, which hides the label.
  const int hidden = moto ? moto->HiddenCargo() : 0;
  // Formatting and switching are skipped while the count stays the same.
  if (hidden != shown_) {
    shown_ = hidden;
    if (label) label->text = hidden > 0 ? Texts::Format("hud.cargo_more", hidden) : std::string();
    if (follow) follow->gameObject()->SetActive(hidden > 0);
  }
  // Past this point moto and rider are both set, since a count above zero can come only from them.
  if (hidden <= 0 || !follow) return;
  const eng::Transform* mount = moto->itemPoint ? moto->itemPoint.get() : moto->transform();
  const eng::Vec3 top = mount->position() + eng::Vec3(0.f, moto->DrawnStackTop(), 0.f) +
                        rider->transform()->right() * kBesideStack;
  PickupSupport::PlaceOverWorld(follow.get(), canvas_.get(), top, kShowDistance);
}

}  // namespace mc
