#pragma once
// The effects module's one registration: its component types (ParticleSystem, LineRenderer) by
// name for templates and scenes. It owns no asset kind.
namespace eng {
void RegisterFxModule();
}
