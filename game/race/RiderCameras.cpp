#include "game/race/RiderCameras.h"

#include "engine/camera/VirtualCamera.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceHooks.h"

namespace mc {

void RiderCameras::ForStage() {
  const bool contest = RaceHooks::CurStageType() == StageType::Contest;
  if (rider_.contestCamera) rider_.contestCamera->SetEnabled(contest);
  if (rider_.m_Camera) rider_.m_Camera->SetEnabled(!contest);
}

void RiderCameras::ToRiding() {
  if (rider_.m_Camera) rider_.m_Camera->SetEnabled(true);
  if (rider_.contestCamera) rider_.contestCamera->SetEnabled(false);
}

void RiderCameras::SetFinishCamera(eng::Transform* lookPoint_, eng::Transform* followPoint_) {
  if (!rider_.m_Camera) return;
  rider_.m_Camera->lookAt = lookPoint_;
  rider_.m_Camera->follow = followPoint_;
}

}  // namespace mc
