#pragma once
// What plays sounds. A voice is one playing clip; sources own voices by id. Both backends keep
// the play state the same way (a clip plays for its length, a looping one until stopped), so a
// headless run sees the same isPlaying and time as a run with speakers.
#include <cstdint>

namespace eng {

class AudioClip;

using VoiceId = std::uint32_t;  // 0 is "no voice"

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "sdl" or "silent", for the log and the overlay.
  virtual const char* Name() const = 0;

  // gain is linear (0..1), before the master gain.
  virtual VoiceId Play(const AudioClip& clip, float gain, bool loop) = 0;
  virtual void Stop(VoiceId v) = 0;
  virtual void SetPaused(VoiceId v, bool paused) = 0;
  virtual void SetGain(VoiceId v, float gain) = 0;
  // Switching looping off lets the current pass finish.
  virtual void SetLoop(VoiceId v, bool loop) = 0;
  // Playing or paused (a paused voice still holds its place).
  virtual bool IsActive(VoiceId v) const = 0;
  virtual bool IsPaused(VoiceId v) const = 0;
  // Seconds into the clip's current pass.
  virtual float Position(VoiceId v) const = 0;
  virtual int ActiveVoiceCount() const = 0;

  // Linear master gain from the mixer's "MasterVolume".
  virtual void SetMasterGain(float gain) = 0;
  virtual float MasterGain() const = 0;

  // Moves every voice on by seconds of play time; voices that reach their end stop.
  virtual void Advance(float seconds) = 0;
};

}  // namespace eng
