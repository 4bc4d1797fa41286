/*
 * Fixes the end point of a particle flight at creation, then lets ParticleFlight move the
 * particles in each late update until it reports the run over.
 */
#include "game/ui/EffParticleController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/ui/UIManager.h"

namespace mc {

void EffParticleController::OnCreate() {
  UIManager* ui = UIManager::RawInstance();
  OpenClosePanel* panel = ui ? ui->GetPanel(tragetType) : nullptr;
  if (!panel) LogUtils::LogWarningFormat("panel {0} not found !!", ToString(tragetType));
  if (!pSystem || !panel) {
    LogUtils::LogError("ParticleSystem can not null!!!");
    gameObject()->SetActive(false);
    return;
  }
  collect = false;
  // The point the particles fly to: the named child of the panel, or the panel itself.
  eng::Transform* to = targetName.empty() ? nullptr : panel->transform()->Find(targetName);
  // A world position read once: if the panel or child moves later, the particles still head for
  // this point.
  endPos = (to ? to : panel->transform())->position();
}

void EffParticleController::OnLateUpdate() {
  if (!pSystem) return;
  const ParticleFlight::Step step = flight.Advance(*pSystem, endPos, world()->time().deltaTime, delay,
                                                   collect, eachDelay, eachCount, moveTime);
  // Any result but Flying ends the effect, whether or not particles arrived.
  if (step == ParticleFlight::Step::Flying) return;
  gameObject()->SetActive(false);
}

}  // namespace mc
