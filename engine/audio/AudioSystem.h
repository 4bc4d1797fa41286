#pragma once
// The world's audio: the backend, the master mixer, the clip library and the running sources.
// At the start of each frame's input phase it hands source changes to the voices and moves play
// time on by the frame's real (unscaled) delta, as a sound card would: pausing the game's time
// scale does not freeze sounds already playing.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"

namespace eng {

class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  // Silent when no backend is given.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;

  // The world's audio system, adding a silent one when the world has none (headless runs).
  static AudioSystem& Of(World& world);

  AudioBackend& backend() { return *backend_; }
  AudioMixer& mixer() { return mixer_; }
  AudioClipLibrary& clips() { return clips_; }

  void Input() override;

 private:
  friend class AudioSource;
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);

  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  AudioClipLibrary clips_;
  std::vector<AudioSource*> sources_;
};

}  // namespace eng
