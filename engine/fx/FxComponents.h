#pragma once
// Registers the effects components (ParticleSystem, LineRenderer) by name for templates and scenes.
namespace eng {
void RegisterFxComponents();
}
