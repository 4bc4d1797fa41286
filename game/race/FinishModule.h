#pragma once
// The stepped finish of normal and bonus stages. The rider glides to endPoint, then the money objects it
// carries ride a pile up the staircase, one object left on each step; the step the pile reaches decides the
// race's base reward, and the race is won (or lost with no money).
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/view/MeshRenderer.h"
#include "game/config/ColorGradient.h"

namespace mc {

class GlobalConfigBean;
class Item;

class FinishModule : public eng::Component {
 public:
  // ---- set in the template ----
  eng::Ref<eng::Transform> endPoint;          // where the rider's finish glide ends
  eng::Ref<eng::Transform> finishStepParent;  // its children, in order, are the steps
  eng::Ref<eng::MeshRenderer> lastStep;       // coloured with the top step
  eng::Ref<eng::Transform> finishBoxesMoney;  // the pile that carries the money up
  eng::Ref<eng::Transform> FX_Trans;
  std::vector<eng::Ref<eng::Animator>> maxFinishAnims;  // played when the top step is reached
  std::vector<eng::Ref<eng::ParticleSystem>> particles;
  eng::Ref<eng::SceneObject> finishStepCanvasObj;  // the step label template
  eng::Ref<eng::VirtualCamera> m_Cam;

  ColorGradient stepColor;
  std::vector<eng::Ref<eng::Transform>> steps;  // bottom first
  std::vector<eng::Ref<Item>> items;            // money objects not yet placed
  static inline int stepPlusMoney = 50;
  static inline int firstStepMoney = 50;
  GlobalConfigBean* gConfig = nullptr;

  static void Reflect(eng::TypeBuilder<FinishModule>& b);

  void FinishCameraEnable();
  // Starts the finish with the rider's money objects; none means the race is lost.
  void FinishResultStart(const std::vector<Item*>& items_);
  // Lays the not-yet-placed items out on the pile from height 0.
  void BoxHPosFLush();
  // The base reward for reaching `reached` of `stepCount` steps.
  static int StepReward(int reached, int stepCount, int stepMaxBonus);

  void OnFirstFrame() override;

 private:
  eng::Routine FinishResultTimeLine();
};

}  // namespace mc
