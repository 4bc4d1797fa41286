#pragma once
// Registers the view's component types (MeshRenderer, Light, Spinner, Mover, TriggerTint) by
// name for templates and scenes.
namespace eng {
void RegisterViewComponents();
}
