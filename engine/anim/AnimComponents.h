#pragma once
// Registers the animation module's component types with the component registry.
namespace eng {
void RegisterAnimComponents();
}
