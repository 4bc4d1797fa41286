#pragma once
// Registers the audio module's component types with the component registry.
namespace eng {
void RegisterAudioComponents();
}
