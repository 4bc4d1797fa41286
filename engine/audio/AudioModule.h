#pragma once
// The audio module's one registration: its component type (AudioSource) and the asset kind
// "sound", whose clips the loading world's audio system keeps in its clip library, where sources
// and the game's sound manager find them by key. Once per process, before templates are read.
namespace eng {
void RegisterAudioModule();
}
