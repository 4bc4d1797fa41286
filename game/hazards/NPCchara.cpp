#include "game/hazards/NPCchara.h"

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace mc {

void NPCchara::OnCreate() {
  Crosser::OnCreate();
  if (npcType != NPCType::wallk) IsMoving = false;
}

void NPCchara::StartAnim() {
  if (npcAnim) npcAnim->SetTrigger("Walk");
  // Limbs ride the walk animation, not the physics, until the pedestrian falls.
  std::vector<eng::Rigidbody*> bodies;
  gameObject()->GetComponentsInChildren(bodies, true);
  for (eng::Rigidbody* b : bodies) b->isKinematic = true;
}

void NPCchara::Die(const eng::Vec3& dir) {
  const bool forward = world()->random().Range(0, 2) > 0;
  if (forward) {
    if (npcAnim) npcAnim->SetFloat("Fall", world()->random().Range(0.f, 0.5f));
  } else {
    // Knocked back the way the bike was going.
    if (glm::length(dir - transform()->position()) > 1e-5f) transform()->LookAt(dir);
    transform()->SetLocalPosition(transform()->localPosition() - 2.f * dir);
  }
  if (npcAnim) npcAnim->SetTrigger(forward ? "FallForward" : "FallBackward");
  HideAfter(HideDelay);
}

}  // namespace mc
