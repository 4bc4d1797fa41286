#pragma once
// Holds the main camera (and the UI camera the panels read) for whoever needs them.
#include "engine/camera/Camera.h"
#include "engine/scene/Reflection.h"
#include "game/core/ASingleton.h"

namespace mc {

class CameraController : public ASingleton<CameraController> {
 public:
  eng::Ref<eng::Transform> _cameraTransform;
  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<eng::Camera> uiCamera;

  static void Reflect(eng::TypeBuilder<CameraController>& b) {
    b.Field("_cameraTransform", &CameraController::_cameraTransform).Field("uiCamera", &CameraController::uiCamera);
  }

  eng::Transform* CameraTransform() const { return _cameraTransform.get(); }

  void OnCreate() override {
    ASingleton<CameraController>::OnCreate();
    if (_cameraTransform) mainCamera = _cameraTransform->gameObject()->GetComponent<eng::Camera>();
  }
};

}  // namespace mc
