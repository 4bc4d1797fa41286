/*
 * Switches the rider's riding and contest cameras on and off, and sets the riding camera's offsets
 * from the cargo's measured height and position. FrameCargo measures in the rider's heading frame
 * and passes the result through RideCameraRule. It works only while the camera follows the rider,
 * so pointing it elsewhere with SetFinishCamera suspends it.
 */
#include "game/race/RiderCameras.h"

#include <glm/geometric.hpp>

#include "engine/camera/VirtualCamera.h"
#include "game/race/MotoScript.h"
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

void RiderCameras::FrameCargo() {
  eng::VirtualCamera* cam = rider_.m_Camera.get();
  MotoScript* moto = rider_.m_moto.get();
  const eng::Transform* me = rider_.transform();
  // The finish shot follows the money pile, not the rider: nothing to frame then.
  if (!cam || !moto || cam->follow.get() != me) return;
  // Read once, before the first write below; a later read would take an already raised offset for
  // the authored shot.
  if (!authoredRead_) {
    rule_.baseFollow = cam->followOffset;
    rule_.baseLookAt = cam->lookAtOffset;
    rule_.fovDegrees = cam->fieldOfView;
    authoredRead_ = true;
  }
  eng::Vec3 forward = me->forward();
  forward.y = 0.f;
  const float len = glm::length(forward);
  // A rider facing nearly straight up or down has no ground heading, so +z stands in and nothing
  // is divided by almost zero.
  forward = len > 1e-4f ? forward / len : eng::Vec3(0.f, 0.f, 1.f);
  const eng::Transform* mount = moto->itemPoint ? moto->itemPoint.get() : moto->transform();
  CargoTower tower;
  // The drawn stack: what is carried beyond it is counted, not drawn.
  tower.top = mount->position().y - me->position().y + moto->DrawnStackTop();
  // Positive when the mount is behind: rider at z 10, mount at z 9.4, facing +z gives 0.6.
  tower.behind = glm::dot(me->position() - mount->position(), forward);
  if (moto->driverPoint) rule_.riderHead = moto->driverPoint->position().y - me->position().y + 0.8f;
  const RideFraming f = rule_.Frame(tower);
  cam->followOffset = f.followOffset;
  cam->lookAtOffset = f.lookAtOffset;
}

}  // namespace mc
