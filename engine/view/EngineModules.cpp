/*
 * Boots the engine's type registration by running each module's own call in one fixed sequence, so
 * a new module has to be added here to be registered.
 */
#include "engine/view/EngineModules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/camera/CameraModule.h"
#include "engine/fx/FxModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/UiModule.h"
#include "engine/view/ViewModule.h"

namespace eng {

void RegisterEngineModules() {
  RegisterPhysicsModule();
  RegisterFxModule();
  RegisterCameraModule();
  RegisterUiModule();
  RegisterAnimModule();
  RegisterAudioModule();
  RegisterViewModule();
}

}  // namespace eng
