#pragma once
// The finish of a contest stage: the podium places the riders glide to by their finishing rank,
// the camera that watches the player's rider come in, and the champion's camera, after which a
// won race ends.
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/race/TimerHandle.h"

namespace mc {

class ContestFinishModule : public eng::Component {
 public:
  // Seconds the champion's camera shows the winner before the race ends as won.
  static constexpr float ChampionDelay = 2.f;

  // ---- set in the stage template ----
  std::vector<eng::Ref<eng::Transform>> endPoints;  // podium places, index 0 = rank 1
  eng::Ref<eng::SceneObject> effectObj;             // shown when the player's rider comes in
  eng::Ref<eng::VirtualCamera> finishCamera;
  eng::Ref<eng::VirtualCamera> championCam;

  static void Reflect(eng::TypeBuilder<ContestFinishModule>& b) {
    b.Field("endPoints", &ContestFinishModule::endPoints)
        .Field("effectObj", &ContestFinishModule::effectObj)
        .Field("finishCamera", &ContestFinishModule::finishCamera)
        .Field("championCam", &ContestFinishModule::championCam);
  }

  // The contest finish of the race flow's current stage, if it has one.
  static ContestFinishModule* OfCurrentStage();

  // The podium place of finishing rank index_ (1-based); ranks past the podium share the last
  // place. Null when the stage has no podium.
  eng::Transform* GetEndPoint(int index_) const;
  void FinishCameraEnable(eng::Transform* target_);
  void SetChampionPoint();

  void OnDestroyed() override;

 private:
  TimerHandle championTimer_;
};

}  // namespace mc
