/*
 * Connects a world's sources and mixer to one backend. Each frame, Input first lets the sources
 * sync their voices and then advances play time, so a voice that ends in this step is forgotten by
 * its source at the next sync.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"

namespace eng {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
  mixer_.onMasterGain = [this](float gain) { backend_->SetMasterGain(gain); };
  // The callback fires only on later changes, so the starting level is sent by hand.
  backend_->SetMasterGain(mixer_.MasterGain());
  sources_.reserve(64);
}

AudioSystem::~AudioSystem() {
  // Sources outliving the system (the world frees systems after objects, but be safe) forget it.
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

AudioSystem& AudioSystem::Of(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  return *world.AddSystem<AudioSystem>();
}

void AudioSystem::Register(AudioSource* s) {
  // A source may register from both OnEnable and Backend; a second entry would sync it twice a
  // frame.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::Input() {
  for (AudioSource* s : sources_) s->Sync(*backend_);
  if (World* w = World::Current()) backend_->Advance(w->time().unscaledDeltaTime);
}

}  // namespace eng
