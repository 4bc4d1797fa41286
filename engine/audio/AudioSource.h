#pragma once
// A sound emitter on a scene object. The editor sets clip, playOnAwake, loop, volume and mute;
// scripts may change them at any time (a fade writes volume every step) and the audio system
// hands the changes to the playing voice each frame. Disabling the source (or deactivating its
// object) stops it; enabling it plays the clip again when playOnAwake is set.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1.f;
  bool mute = false;

  static void Reflect(TypeBuilder<AudioSource>& b);

  // Starts clip from its beginning (restarting it when already playing). A disabled source
  // does not play (warning).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays c once at volume × volumeScale beside whatever the source plays; Stop ends it too.
  void PlayOneShot(AudioClip* c, float volumeScale = 1.f);

  // The clip or a one-shot is playing (a paused clip is not).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip's current pass; 0 when it is not playing.
  float time() const;
  float clipLength() const { return clip ? clip->length() : 0.f; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;
  AudioBackend* Backend();
  float Gain() const { return mute ? 0.f : volume; }
  // Hands changed fields to the voices and forgets finished one-shots.
  void Sync(AudioBackend& backend);

  AudioSystem* system_ = nullptr;
  VoiceId voice_ = 0;
  std::vector<VoiceId> oneShots_;
  std::vector<float> oneShotScale_;
  float appliedGain_ = -1.f;
  bool appliedLoop_ = false;
};

}  // namespace eng
