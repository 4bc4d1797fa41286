/*
 * Counts the colliders inside: with two entering and leaving, only the first enter and the last
 * exit recolour.
 */
#include "engine/view/TriggerTint.h"

#include "engine/view/MeshRenderer.h"

namespace eng {

void TriggerTint::Reflect(TypeBuilder<TriggerTint>& b) {
  b.Field("target", &TriggerTint::target)
      .Field("enterColor", &TriggerTint::enterColor)
      .Field("revertOnExit", &TriggerTint::revertOnExit);
}

MeshRenderer* TriggerTint::Target() const { return target ? target.get() : GetComponent<MeshRenderer>(); }

void TriggerTint::OnTriggerEnter(Collider*) {
  if (++inside_ != 1) return;
  MeshRenderer* r = Target();
  if (!r) return;
  // Saved once only: on a second visit without a revert, the mesh's colour would be enterColor,
  // not the authored one.
  if (!saved_) {
    authored_ = r->color;
    saved_ = true;
  }
  r->SetColor(enterColor);
}

void TriggerTint::OnTriggerExit(Collider*) {
  if (inside_ > 0) --inside_;
  if (inside_ != 0 || !revertOnExit) return;
  if (MeshRenderer* r = Target(); r && saved_) r->SetColor(authored_);
}

}  // namespace eng
