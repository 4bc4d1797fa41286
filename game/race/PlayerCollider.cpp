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
    other->SetEnabled(false);
    if (player) player->AutoMoveToFinish();
  } else if (o->CompareTag(Tags::FinishTag)) {
    // The motorbike's front meets the line first, unless both met it in the same physics step (a
    // fast rider covers the gap in one): the line is then the bike's before it is shut, or the
    // race would never end.
    if (player && !player->autoMove) player->OnCollider(other);
    other->SetEnabled(false);
  }
}

}  // namespace mc
