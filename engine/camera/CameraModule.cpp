/*
 * Adds the camera component types to the shared component registry, each under a string equal to
 * its class name.
 */
#include "engine/camera/CameraModule.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Reflection.h"

namespace eng {

void RegisterCameraModule() {
  auto& r = ComponentRegistry::Instance();
  r.Register<Camera>("Camera");
  r.Register<VirtualCamera>("VirtualCamera");
  r.Register<CameraBrain>("CameraBrain");
}

}  // namespace eng
