#pragma once
// The view module's one registration: its component types (MeshRenderer, Light, Spinner, Mover,
// TriggerTint) by name for templates and scenes. It owns no asset kind.
namespace eng {
void RegisterViewModule();
}
