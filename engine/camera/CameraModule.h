#pragma once
// The camera module's one registration: its component types (Camera, VirtualCamera,
// CameraBrain) by name for templates and scenes. It owns no asset kind.
namespace eng {
void RegisterCameraModule();
}
