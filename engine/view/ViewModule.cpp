#include "engine/view/ViewModule.h"

#include "engine/scene/Reflection.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Mover.h"
#include "engine/view/Spinner.h"
#include "engine/view/TriggerTint.h"

namespace eng {

void RegisterViewModule() {
  auto& r = ComponentRegistry::Instance();
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<Light>("Light");
  r.Register<Spinner>("Spinner");
  r.Register<Mover>("Mover");
  r.Register<TriggerTint>("TriggerTint");
}

}  // namespace eng
