#pragma once
// Registers the camera components (Camera, VirtualCamera, CameraBrain) by name for templates and
// scenes.
namespace eng {
void RegisterCameraComponents();
}
