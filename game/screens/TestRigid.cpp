/*
 * Pushes a body once at start-up, after disabling its animator.
 */
#include "game/screens/TestRigid.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace mc {

void TestRigid::OnFirstFrame() {
  if (auto* anim = GetComponent<eng::Animator>()) anim->SetEnabled(false);
  if (!rigid) return;
  // The offset ignores rotation: an object at (2, 0, 0) is pushed at (2, 1, 0.5).
  const eng::Vec3 at = transform()->position() + eng::Vec3(0.f, PushHeight, PushAhead);
  rigid->AddForceAtPosition(eng::Vec3(0.f, 0.f, -PushForce), at, eng::ForceMode::Force);
}

}  // namespace mc
