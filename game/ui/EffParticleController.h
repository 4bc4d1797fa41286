#pragma once
// The self-starting kind of reward particles: placed in a panel, it waits `delay` seconds after it
// is created, then pulls its particles group by group to a point of the panel of type tragetType
// (the child named targetName, or the panel itself), and switches itself off when all have landed.
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "game/ui/PanelType.h"
#include "game/ui/ParticleFlight.h"

namespace mc {

class EffParticleController : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> pSystem;
  float delay = 0.5f;
  float moveTime = 0.5f;
  int eachCount = 5;
  float eachDelay = 0.1f;
  PanelType tragetType = PanelType::None;
  std::string targetName;
  // Kept for the authoring tools; the particles fly straight.
  bool bezier = false;

  static void Reflect(eng::TypeBuilder<EffParticleController>& b) {
    b.Field("pSystem", &EffParticleController::pSystem)
        .Field("delay", &EffParticleController::delay)
        .Field("moveTime", &EffParticleController::moveTime)
        .Field("eachCount", &EffParticleController::eachCount)
        .Field("eachDelay", &EffParticleController::eachDelay)
        .Field("tragetType", &EffParticleController::tragetType)
        .Field("targetName", &EffParticleController::targetName)
        .Field("bezier", &EffParticleController::bezier);
  }

  bool Collected() const { return collect; }
  const eng::Vec3& EndPos() const { return endPos; }

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  ParticleFlight flight;
  eng::Vec3 endPos{0.f};
  bool collect = false;
};

}  // namespace mc
