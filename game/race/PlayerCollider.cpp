/*
 * Handles the rider's own contacts with the finish triggers: the AutoMove one starts the player's
 * glide, the FinishTag one is just switched off.
 */
#include "game/race/PlayerCollider.h"

#include "game/core/Tags.h"
#include "game/race/PlayerController.h"

namespace mc {

void PlayerCollider::Reflect(eng::TypeBuilder<PlayerCollider>& b) {
  b.Field("player", &PlayerCollider::player);
}

void PlayerCollider::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::SceneObject* o = other->gameObject();
  if (o->CompareTag(Tags::AutoMove)) {
    // Disabled before the glide starts, so that a further contact with this trigger cannot start
    // it again.
    other->SetEnabled(false);
    if (player) player->AutoMoveToFinish();
  } else if (o->CompareTag(Tags::FinishTag)) {
    other->SetEnabled(false);
  }
}

}  // namespace mc
