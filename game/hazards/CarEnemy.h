#pragma once
// A car with a driver on a car lane: it drives from the lane's start point to its end point in the
// lane's space, at half speed while it is close behind another car. Its body gets a random colour
// of the global table's car gradient; its exhaust smokes only while the player's rider is near.
// The car templates carry the tag the rider reacts to ("Enemy": touching a car is a crash).
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/view/ModelRenderer.h"
#include "game/hazards/CarsData.h"

namespace mc {

class CarEnemy : public eng::Component {
 public:
  // The smoke shows while the rider is nearer than this.
  static constexpr float SmokeDistance = 30.f;
  // A car slowing behind another resumes full speed once this far from it.
  static constexpr float ResumeDistance = 10.f;

  eng::Ref<eng::ParticleSystem> smokePS;
  eng::Ref<eng::Transform> driverPoint;
  eng::Ref<eng::ModelRenderer> carBodyMat;  // the painted body

  float speed = 0.f;
  eng::Ref<eng::Transform> startPoint;
  eng::Ref<eng::Transform> endPoint;
  eng::Ref<eng::SceneObject> carDriver;
  eng::Vec3 vel{0.f};      // end point − the car at set-up, lane space, not normalised
  eng::Vec3 moveVel{0.f};  // direction times speed factor
  eng::Ref<eng::Transform> player;
  eng::Ref<eng::Transform> colliderCar;

  static void Reflect(eng::TypeBuilder<CarEnemy>& b) {
    b.Field("smokePS", &CarEnemy::smokePS)
        .Field("driverPoint", &CarEnemy::driverPoint)
        .Field("carBodyMat", &CarEnemy::carBodyMat)
        .Field("speed", &CarEnemy::speed)
        .Field("startPoint", &CarEnemy::startPoint)
        .Field("endPoint", &CarEnemy::endPoint);
  }

  void SetData(const CarsData& data);
  void DriverAnimPlay();
  void CarMove();
  void Slow(eng::Transform* target);
  // Where the car will be, in the lane's space, `seconds` from now (a lane that loops puts it
  // back at the start when it arrives).
  eng::Vec3 PredictLocal(float seconds, bool loops) const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateUpdate() override;
};

}  // namespace mc
