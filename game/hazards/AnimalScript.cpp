/*
 * Switches an animal between an animated kinematic body while it walks and a free physics body
 * once it is hit.
 */
#include "game/hazards/AnimalScript.h"

namespace mc {

void AnimalScript::OnCreate() {
  Crosser::OnCreate();
  anim = GetComponent<eng::Animator>();
  rigid = GetComponent<eng::Rigidbody>();
}

void AnimalScript::StartAnim() {
  if (rigid) rigid->isKinematic = true;
  if (!anim) return;
  anim->SetEnabled(true);
  anim->SetTrigger("Walk");
  anim->SetFloat("Speed", speed);
}

void AnimalScript::Die(const eng::Vec3& dir) {
  if (anim) anim->SetEnabled(false);
  if (rigid) {
    // Must precede AddForce, since a kinematic body does not respond to forces.
    rigid->isKinematic = false;
    rigid->AddForce(dir * ImpulseScale, eng::ForceMode::Impulse);
  }
  HideAfter(HideDelay);
}

}  // namespace mc
