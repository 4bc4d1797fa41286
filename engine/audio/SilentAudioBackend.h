#pragma once
// No sound, the same state: a clip "plays" for its length, a looping one until stopped. Used
// headless, in tests, and whenever no audio device opens.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
  void Stop(VoiceId v) override { voices_.Remove(v); }
  void SetPaused(VoiceId v, bool paused) override;
  void SetGain(VoiceId v, float gain) override;
  void SetLoop(VoiceId v, bool loop) override;
  bool IsActive(VoiceId v) const override { return voices_.Find(v) != nullptr; }
  bool IsPaused(VoiceId v) const override;
  float Position(VoiceId v) const override;
  int ActiveVoiceCount() const override { return voices_.Count(); }
  void SetMasterGain(float gain) override { master_ = gain; }
  float MasterGain() const override { return master_; }
  void Advance(float seconds) override;

  // The voice's gain as set by its source, for tests.
  float Gain(VoiceId v) const;

 private:
  VoiceTable voices_;
  float master_ = 1;
};

}  // namespace eng
