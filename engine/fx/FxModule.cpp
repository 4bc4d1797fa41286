/*
 * Adds the particle and line components to the shared component registry, each under its class
 * name.
 */
#include "engine/fx/FxModule.h"

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Reflection.h"

namespace eng {

void RegisterFxModule() {
  auto& r = ComponentRegistry::Instance();
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<LineRenderer>("LineRenderer");
}

}  // namespace eng
