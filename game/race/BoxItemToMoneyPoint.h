#pragma once
// A delivery point with a waiting customer. The first time the player's bike rides through it hands over up
// to `receivable` boxes and gets one money object per box; the boxes pile up beside the customer, who cheers
// for a good delivery or walks off, and the HUD records the grade. The stage sets the wanted count on normal
// stages and marks the last point.
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace mc {

class BoxItemToMoneyPoint : public eng::Component {
 public:
  // ---- set in the template ----
  eng::Ref<eng::Transform> charaPoint;
  eng::Vec3 charaRotate{0.f};  // the customer's local Euler angles
  eng::Ref<eng::Transform> loseCharaEndPoint;
  eng::Ref<eng::Animator> waypoint;
  eng::Ref<eng::Transform> needsPatchTip;
  eng::Ref<eng::Transform> boxPoint;
  int receivable = 0;
  bool isLast = false;

  eng::Ref<eng::SceneObject> chara;
  eng::Ref<eng::Animator> charaAnim;
  eng::Ref<eng::Animator> needsPatchCanvasAnim;

  static void Reflect(eng::TypeBuilder<BoxItemToMoneyPoint>& b);

  // Boxes wanted; the tip shows the count.
  void SetData(int n);
  // Delivery grade of `delivered` out of `wanted` boxes: 1 from 80 %, 2 from 60 %, else 0.
  static int Grade(int delivered, int wanted);

  void OnFirstFrame() override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  eng::Routine CharaMoveTo();
};

}  // namespace mc
