#include "game/audio_fx/RegisterAudioAssets.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"

namespace mc {

void RegisterAudioAssets(eng::Assets& assets, eng::World* world) {
  eng::World* w = world ? world : eng::World::Current();
  if (!w) return;
  assets.RegisterKind("sound", [w](const std::string& path, const eng::AssetEntry& e, std::string& err) {
    eng::AudioClipLibrary& library = eng::AudioSystem::Of(*w).clips();
    eng::AudioClip* clip = library.Find(e.key);
    if (!clip) clip = library.Add(eng::AudioClip::Load(e.key, path));
    if (!clip) {
      err = "sound '" + e.key + "' could not be read from " + path;
      return std::shared_ptr<eng::Object>();
    }
    // Not owning: the library keeps the clip for the rest of the run.
    return std::shared_ptr<eng::Object>(clip, [](eng::Object*) {});
  });
  // A sound that cannot be read is silence where a template lists it: the sound manager, which
  // lists them all, still loads, and only that clip is missing. Not put in the clip library, so
  // a later request by key tries the file again and reports it.
  assets.SetKindStandIn("sound", [](const eng::AssetEntry& e) {
    return std::shared_ptr<eng::Object>(eng::AudioClip::Silent(e.key, 0.f));
  });
}

}  // namespace mc
