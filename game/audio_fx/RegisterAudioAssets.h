#pragma once
// Teaches the asset system to load "sound" assets: each clip is read with AudioClip::Load and
// kept in the audio system's clip library, where sources and the sound manager find it by key.
namespace eng {
class Assets;
class World;
}  // namespace eng

namespace mc {

// The library of `world` (the current world when null) owns the clips; the asset system's entry
// only points at them.
void RegisterAudioAssets(eng::Assets& assets, eng::World* world = nullptr);

}  // namespace mc
