#include "engine/audio/AudioModule.h"

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace eng {
namespace {

std::shared_ptr<Object> LoadSound(Assets& assets, const std::string& path, const AssetEntry& e, std::string& err) {
  AudioClipLibrary& library = AudioSystem::Of(assets.world()).clips();
  AudioClip* clip = library.Find(e.key);
  if (!clip) clip = library.Add(AudioClip::Load(e.key, path));
  if (!clip) {
    err = "sound '" + e.key + "' could not be read from " + path;
    return nullptr;
  }
  // Not owning: the library keeps the clip for the rest of the run.
  return std::shared_ptr<Object>(clip, [](Object*) {});
}

}  // namespace

void RegisterAudioModule() {
  ComponentRegistry::Instance().Register<AudioSource>("AudioSource");
  AssetKindRegistry::Instance().Register("sound", LoadSound);
  // A sound that cannot be read is silence where a template lists it: the sound manager, which
  // lists them all, still loads, and only that clip is missing. Not put in the clip library, so
  // a later request by key tries the file again and reports it.
  AssetKindRegistry::Instance().RegisterStandIn("sound", [](const AssetEntry& e) {
    return std::shared_ptr<Object>(AudioClip::Silent(e.key, 0.f));
  });
}

}  // namespace eng
