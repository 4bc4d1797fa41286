#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Log.h"

namespace eng {
namespace {

constexpr int kInitialChannels = 32;

int MixVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // OGG decoding is loaded on demand; WAV needs nothing, so a missing decoder only costs OGG.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log::WarningF("Audio: no OGG decoder ({0})", Mix_GetError());
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  b->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
  Mix_MasterVolume(MIX_MAX_VOLUME);
  return b;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::OpenOrSilent() {
  std::string error;
  if (auto b = Open(&error)) {
    Log::InfoF("Audio: device open ({0})", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return b;
  }
  Log::WarningF("Audio: no audio device ({0}); running silent", error);
  return std::make_unique<SilentAudioBackend>();
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  if (clip.bytes().empty()) return nullptr;  // a silent clip keeps its state and makes no sound
  auto it = chunks_.find(&clip);
  if (it != chunks_.end()) {
    auto token = it->second.clipToken.lock();
    if (token && token == clip.Token()) return it->second.chunk;
    Mix_FreeChunk(it->second.chunk);  // an earlier clip at the same address
    chunks_.erase(it);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) Log::ErrorF("AudioClip {0}: the mixer cannot decode it ({1})", clip.key(), Mix_GetError());
  // A failed decode is cached too (as null) so it is reported once, not on every play.
  chunks_[&clip] = CachedChunk{clip.Token(), chunk};
  return chunk;
}

int SdlAudioBackend::StartChannel(Mix_Chunk* chunk, bool loop, int channel) {
  int ch = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (ch < 0 && channel < 0) {
    // Every channel is busy: more overlapping sounds than expected, so make room.
    const int n = Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
    channelOwner_.resize(static_cast<std::size_t>(n), 0);
    ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  return ch;
}

void SdlAudioBackend::ReleaseChannel(const Voice& v, bool halt) {
  if (v.channel < 0 || static_cast<std::size_t>(v.channel) >= channelOwner_.size()) return;
  if (channelOwner_[static_cast<std::size_t>(v.channel)] != v.id) return;
  channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
  if (halt) Mix_HaltChannel(v.channel);
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
  const VoiceId id = voices_.Start(clip, gain, loop);
  if (Mix_Chunk* chunk = ChunkFor(clip)) {
    Voice* v = voices_.Find(id);
    v->channel = StartChannel(chunk, loop);
    if (v->channel >= 0) {
      channelOwner_[static_cast<std::size_t>(v->channel)] = id;
      Mix_Volume(v->channel, MixVolume(gain));
    } else {
      Log::WarningF("Audio: no free channel for {0} ({1})", clip.key(), Mix_GetError());
    }
  }
  return id;
}

void SdlAudioBackend::Stop(VoiceId id) {
  if (const Voice* v = voices_.Find(id)) ReleaseChannel(*v, true);
  voices_.Remove(id);
}

void SdlAudioBackend::SetPaused(VoiceId id, bool paused) {
  Voice* v = voices_.Find(id);
  if (!v || v->paused == paused) return;
  v->paused = paused;
  if (v->channel >= 0 && channelOwner_[static_cast<std::size_t>(v->channel)] == id) {
    if (paused)
      Mix_Pause(v->channel);
    else
      Mix_Resume(v->channel);
  }
}

void SdlAudioBackend::SetGain(VoiceId id, float gain) {
  Voice* v = voices_.Find(id);
  if (!v) return;
  v->gain = gain;
  if (v->channel >= 0 && channelOwner_[static_cast<std::size_t>(v->channel)] == id)
    Mix_Volume(v->channel, MixVolume(gain));
}

void SdlAudioBackend::SetLoop(VoiceId id, bool loop) {
  Voice* v = voices_.Find(id);
  if (!v || v->loop == loop) return;
  v->loop = loop;
  if (!loop && v->channel >= 0 && channelOwner_[static_cast<std::size_t>(v->channel)] == id) {
    // The mixer cannot change a loop count in flight: end the channel where this pass ends.
    const int ms = static_cast<int>(std::ceil((v->length - v->position) * 1000.f));
    Mix_ExpireChannel(v->channel, std::max(ms, 1));
  }
  // Looping switched on mid-pass: the channel is restarted when the table wraps the voice.
}

bool SdlAudioBackend::IsPaused(VoiceId id) const {
  const Voice* v = voices_.Find(id);
  return v && v->paused;
}

float SdlAudioBackend::Position(VoiceId id) const {
  const Voice* v = voices_.Find(id);
  return v ? v->position : 0.f;
}

void SdlAudioBackend::SetMasterGain(float gain) {
  master_ = gain;
  // The mixer cannot amplify: gains above 1 (positive decibels) play at full volume.
  Mix_MasterVolume(MixVolume(gain));
}

void SdlAudioBackend::Advance(float seconds) {
  voices_.Advance(seconds, [this](Voice& v, VoiceTable::Change change) {
    if (change == VoiceTable::Change::Ended) {
      // The channel finishes on its own; halting here could clip the tail by a buffer's length.
      ReleaseChannel(v, !v.clip);
      return;
    }
    const bool owned = v.channel >= 0 && channelOwner_[static_cast<std::size_t>(v.channel)] == v.id;
    if (owned && Mix_Playing(v.channel)) return;  // the mixer loops by itself
    // Looping was switched on after a one-pass start: play the next pass.
    if (!v.clip) return;
    if (Mix_Chunk* chunk = ChunkFor(*v.clip)) {
      ReleaseChannel(v, false);
      v.channel = StartChannel(chunk, true);
      if (v.channel >= 0) {
        channelOwner_[static_cast<std::size_t>(v.channel)] = v.id;
        Mix_Volume(v.channel, MixVolume(v.gain));
      }
    }
  });
}

}  // namespace eng
