/*
 * Gives a car its driver and body colour, moves it along a lane and forecasts where it will be.
 * The direction is set up in OnCreate when both end points are already there, or by SetData. No
 * method here calls CarMove, so the car advances only when it is called from outside, and the half
 * speed set by Slow lasts until CarMove finds the car ahead far enough away. Except in the smoke
 * test, positions are local, so the car, its end points and the car ahead need a common parent.
 */
#include "game/hazards/CarEnemy.h"

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "game/config/ConfigManager.h"
#include "game/config/GlobalConfigContainer.h"
#include "game/core/LogUtils.h"
#include "game/core/TimeManager.h"
#include "game/race/PlayerController.h"
#include "game/race/PrefabsManager.h"

namespace mc {

void CarEnemy::OnCreate() {
  PrefabsManager* prefabs = PrefabsManager::RawInstance();
  const eng::SceneObject* driver = prefabs ? prefabs->GetRandomCarDriver() : nullptr;
  if (driver && driverPoint) {
    eng::SceneObject* d = world()->Instantiate(driver, driverPoint.get());
    d->transform()->SetLocalPosition(eng::Vec3(0.f));
    d->transform()->SetLocalScale(eng::Vec3(1.f));
    d->transform()->SetLocalRotation(eng::Quaternion::identity);
    carDriver = d;
  } else if (!driver) {
    LogUtils::LogWarningFormat("CarEnemy {0}: no car-driver template, the car drives itself", gameObject()->name);
  }
  if (startPoint && endPoint) {
    // Placed in the stage by hand rather than by a lane.
    DriverAnimPlay();
    vel = endPoint->localPosition() - transform()->localPosition();
    moveVel = eng::Vector3::Normalized(vel);
  }
  ConfigManager* cm = ConfigManager::Instance();
  GlobalConfigBean* global = cm ? cm->GetContainer<GlobalConfigContainer>()->GetDataBean(1, true) : nullptr;
  if (global && carBodyMat) carBodyMat->color = global->CarBodyColors.Evaluate(world()->random().Value());
}

void CarEnemy::OnFirstFrame() {
  if (PlayerController* rider = PlayerController::Current()) player = rider->transform();
}

void CarEnemy::DriverAnimPlay() {
  if (!carDriver) return;
  if (auto* anim = carDriver->GetComponentInChildren<eng::Animator>(true)) anim->SetTrigger("Car");
}

void CarEnemy::SetData(const CarsData& data) {
  speed = data.speed;
  startPoint = data.startPoint;
  endPoint = data.endPoint;
  if (!endPoint) return;
  eng::Transform* t = transform();
  const eng::Vec3 end = endPoint->localPosition();
  if (glm::length(end) > 1e-6f) t->SetLocalRotation(eng::Quaternion::LookRotation(end));
  // The car models face their local x.
  t->Rotate(eng::Vec3(0.f, -90.f, 0.f), true);
  // Measured from where the car stands now, so the car must be placed before SetData is called.
  vel = end - t->localPosition();
  moveVel = eng::Vector3::Normalized(vel);
}

void CarEnemy::CarMove() {
  eng::Transform* t = transform();
  t->SetLocalPosition(t->localPosition() + moveVel * TimeManager::FrameStep() * speed);
  if (colliderCar) {
    if (eng::Vector3::Distance(t->localPosition(), colliderCar->localPosition()) > ResumeDistance) {
      moveVel = eng::Vector3::Normalized(vel);
      colliderCar = nullptr;
    }
  } else if (endPoint) {
    // Nothing here stops at the end point: past it the direction turns back, so the caller has to
    // end or restart the run.
    moveVel = eng::Vector3::Normalized(endPoint->localPosition() - t->localPosition());
  }
}

void CarEnemy::Slow(eng::Transform* target) {
  colliderCar = target;
  moveVel = eng::Vector3::Normalized(vel) * 0.5f;
}

eng::Vec3 CarEnemy::PredictLocal(float seconds, bool loops) const {
  const eng::Vec3 p = transform()->localPosition();
  if (!startPoint || !endPoint) return p;
  const eng::Vec3 s = startPoint->localPosition(), e = endPoint->localPosition();
  const float length = eng::Vector3::Distance(s, e);
  const eng::Vec3 dir = eng::Vector3::Normalized(e - s);
  // The length of moveVel is 1, or 0.5 behind another car: at speed 10, a car 30 along reaches 50
  // after 2 s, or 40 when slowed.
  float along = glm::dot(p - s, dir) + glm::length(moveVel) * speed * seconds;
  // On a lane of 41, 50 wraps at 40 to 10. The length test keeps the divisor above zero; without
  // loops the result may lie past the end.
  if (loops && length > 1.f) along = std::fmod(along, length - 1.f);
  return s + dir * along;
}

void CarEnemy::OnLateUpdate() {
  if (!smokePS) return;
  const bool near =
      player && eng::Vector3::Distance(player->position(), transform()->position()) < SmokeDistance;
  // Switched only on a change; if no rider was found on the first frame, the smoke stays off.
  if (smokePS->gameObject()->activeSelf() != near) smokePS->gameObject()->SetActive(near);
}

}  // namespace mc
