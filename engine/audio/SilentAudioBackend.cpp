/*
 * Keeps playback state with no device behind it: Play adds a voice to the table, later calls look
 * it up by id, and Advance moves it through its clip. An id that matches no voice is ignored by
 * the setters and read as false or zero.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace eng {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
  return voices_.Start(clip, gain, loop);
}

void SilentAudioBackend::SetPaused(VoiceId v, bool paused) {
  if (Voice* voice = voices_.Find(v)) voice->paused = paused;
}
void SilentAudioBackend::SetGain(VoiceId v, float gain) {
  if (Voice* voice = voices_.Find(v)) voice->gain = gain;
}
void SilentAudioBackend::SetLoop(VoiceId v, bool loop) {
  if (Voice* voice = voices_.Find(v)) voice->loop = loop;
}
bool SilentAudioBackend::IsPaused(VoiceId v) const {
  const Voice* voice = voices_.Find(v);
  return voice && voice->paused;
}
float SilentAudioBackend::Position(VoiceId v) const {
  const Voice* voice = voices_.Find(v);
  return voice ? voice->position : 0.f;
}
float SilentAudioBackend::Gain(VoiceId v) const {
  const Voice* voice = voices_.Find(v);
  return voice ? voice->gain : 0.f;
}

void SilentAudioBackend::Advance(float seconds) {
  // The callback is empty because the table itself wraps and removes voices, and there is no
  // channel to follow it.
  voices_.Advance(seconds, [](Voice&, VoiceTable::Change) {});
}

}  // namespace eng
