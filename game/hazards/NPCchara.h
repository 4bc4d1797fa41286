#pragma once
// A pedestrian on a crosswalk ("NpcChara"). Run into, it falls forward or backward and lies
// there for 5 s. A glass carrier or a driver placed in a stage stands still until launched.
#include "engine/anim/Animator.h"
#include "game/hazards/Crosser.h"
#include "game/hazards/NPCType.h"

namespace mc {

class NPCchara : public Crosser {
 public:
  static constexpr float HideDelay = 5.f;

  NPCType npcType = NPCType::wallk;
  eng::Ref<eng::Animator> npcAnim;
  eng::Ref<eng::Transform> leftArm;
  eng::Ref<eng::Transform> rightArm;

  static void Reflect(eng::TypeBuilder<NPCchara>& b) {
    b.Field("npcType", &NPCchara::npcType)
        .Field("npcAnim", &NPCchara::npcAnim)
        .Field("leftArm", &NPCchara::leftArm)
        .Field("rightArm", &NPCchara::rightArm);
  }

  void OnCreate() override;

 protected:
  void StartAnim() override;
  void Die(const eng::Vec3& dir) override;
};

}  // namespace mc
