#pragma once
// Sound through SDL2_mixer. The shared voice table decides what is playing; this backend starts,
// pauses, re-volumes and stops mixing channels to follow it. Clips are decoded into mixer chunks
// on first play and kept until the clip goes away or the device closes.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

struct Mix_Chunk;

namespace eng {

class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the default audio device; null with the reason in *error when none opens.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  // The device backend when a device opens, else the silent one (the failure is logged).
  static std::unique_ptr<AudioBackend> OpenOrSilent();
  ~SdlAudioBackend() override;

  const char* Name() const override { return "sdl"; }
  VoiceId Play(const AudioClip& clip, float gain, bool loop) override;
  void Stop(VoiceId v) override;
  void SetPaused(VoiceId v, bool paused) override;
  void SetGain(VoiceId v, float gain) override;
  void SetLoop(VoiceId v, bool loop) override;
  bool IsActive(VoiceId v) const override { return voices_.Find(v) != nullptr; }
  bool IsPaused(VoiceId v) const override;
  float Position(VoiceId v) const override;
  int ActiveVoiceCount() const override { return voices_.Count(); }
  void SetMasterGain(float gain) override;
  float MasterGain() const override { return master_; }
  void Advance(float seconds) override;

 private:
  SdlAudioBackend() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int StartChannel(Mix_Chunk* chunk, bool loop, int channel = -1);
  void ReleaseChannel(const Voice& v, bool halt);

  struct CachedChunk {
    std::weak_ptr<LifeToken> clipToken;  // the cache entry is stale once the clip is freed
    Mix_Chunk* chunk = nullptr;
  };
  VoiceTable voices_;
  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::vector<VoiceId> channelOwner_;
  float master_ = 1;
};

}  // namespace eng
