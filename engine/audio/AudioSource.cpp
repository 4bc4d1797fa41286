/*
 * Drives one main voice and a set of one-shot voices on the world's audio backend. Enabling
 * registers the source with the audio system, which then calls Sync each frame to pass on changed
 * fields and drop ended voices. Disabling or destroying stops the voices first and unregisters
 * afterwards, as Stop needs the system to reach the backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace eng {

void AudioSource::Reflect(TypeBuilder<AudioSource>& b) {
  b.Field("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute);
}

// Registers on demand, so a Play that comes before OnEnable still finds the system. Null means the
// source has no world.
AudioBackend* AudioSource::Backend() {
  if (!system_ && world()) {
    system_ = &AudioSystem::Of(*world());
    system_->Register(this);
  }
  return system_ ? &system_->backend() : nullptr;
}

void AudioSource::OnEnable() {
  if (world()) {
    system_ = &AudioSystem::Of(*world());
    system_->Register(this);
  }
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

void AudioSource::OnDestroyed() {
  Stop();
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::WarningF("AudioSource on {0}: cannot play while disabled", gameObject() ? gameObject()->name : "?");
    return;
  }
  AudioBackend* b = Backend();
  if (!b) return;
  // The old voice ends even when clip is now null, so Play without a clip acts as a stop for the
  // main voice.
  if (voice_) b->Stop(voice_);
  voice_ = 0;
  if (!clip) return;
  appliedGain_ = Gain();
  appliedLoop_ = loop;
  voice_ = b->Play(*clip, appliedGain_, loop);
}

void AudioSource::Stop() {
  // Without a system no backend can be reached, so the ids are only forgotten. This also lets
  // OnDestroyed run after OnDisable with nothing left to do.
  if (!system_) {
    voice_ = 0;
    oneShots_.clear();
    oneShotScale_.clear();
    return;
  }
  AudioBackend& b = system_->backend();
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  for (VoiceId v : oneShots_) b.Stop(v);
  oneShots_.clear();
  oneShotScale_.clear();
}

void AudioSource::Pause() {
  if (system_ && voice_) system_->backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (system_ && voice_) system_->backend().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
  if (!c) return;
  if (!isActiveAndEnabled()) {
    Log::WarningF("AudioSource on {0}: cannot play while disabled", gameObject() ? gameObject()->name : "?");
    return;
  }
  AudioBackend* b = Backend();
  if (!b) return;
  oneShots_.push_back(b->Play(*c, Gain() * volumeScale, false));
  oneShotScale_.push_back(volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!system_) return false;
  const AudioBackend& b = system_->backend();
  if (voice_ && b.IsActive(voice_) && !b.IsPaused(voice_)) return true;
  // Pause touches only the main voice, so one-shots need no paused check.
  for (VoiceId v : oneShots_)
    if (b.IsActive(v)) return true;
  return false;
}

bool AudioSource::isPaused() const { return system_ && voice_ && system_->backend().IsPaused(voice_); }

float AudioSource::time() const { return system_ && voice_ ? system_->backend().Position(voice_) : 0.f; }

void AudioSource::Sync(AudioBackend& b) {
  const float gain = Gain();
  if (voice_) {
    if (!b.IsActive(voice_)) {
      voice_ = 0;
    } else {
      if (gain != appliedGain_) b.SetGain(voice_, gain);
      if (loop != appliedLoop_) b.SetLoop(voice_, loop);
    }
  }
  for (std::size_t i = 0; i < oneShots_.size();) {
    if (!b.IsActive(oneShots_[i])) {
      // The last entry fills the gap in both lists, keeping each id beside its scale, and i stays
      // put to test the moved one. With ids 5, 6, 7 and 5 ended, the list becomes 7, 6 and 7 is
      // checked next.
      oneShots_[i] = oneShots_.back();
      oneShots_.pop_back();
      oneShotScale_[i] = oneShotScale_.back();
      oneShotScale_.pop_back();
      continue;
    }
    if (gain != appliedGain_) b.SetGain(oneShots_[i], gain * oneShotScale_[i]);
    ++i;
  }
  // Updated after the loop, because the main voice and the one-shots are both compared with the
  // previous gain.
  appliedGain_ = gain;
  appliedLoop_ = loop;
}

}  // namespace eng
