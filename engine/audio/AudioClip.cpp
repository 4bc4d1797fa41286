/*
 * Makes clips from WAV or OGG data by measuring them and keeping the encoded bytes. Load checks
 * the file's size, reads it whole and passes it to FromMemory, which picks a decoder by the
 * leading bytes rather than the file name. Failures are logged and give null, so a returned clip
 * has been fully measured.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/scene/Log.h"

namespace eng {
namespace {

// The four bytes between the two marks hold a size and are not compared. The length test comes
// first, so short buffers are never read past their end.
bool IsWav(const std::vector<std::uint8_t>& b) {
  return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}
bool IsOgg(const std::vector<std::uint8_t>& b) {
  return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& key, const std::string& path) {
  // Asked before reading: a file the decoders cannot take is not worth gigabytes of memory.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // If the size cannot be determined, ec is set and size is meaningless; the open below then
  // decides and reports.
  if (!ec && size > kMaxBytes) {
    Log::ErrorF("AudioClip {0}: {1} is {2} bytes, more than a sound may be ({3})", key, path, size, kMaxBytes);
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::ErrorF("AudioClip {0}: cannot open {1}", key, path);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromMemory(key, std::move(bytes), path);
}

std::unique_ptr<AudioClip> AudioClip::FromMemory(const std::string& key, std::vector<std::uint8_t> bytes,
                                                 const std::string& origin) {
  // SDL and the OGG decoder take sizes as int: a larger buffer would be cut short, or negative.
  if (bytes.size() > kMaxBytes) {
    Log::ErrorF("AudioClip {0}: {1} is {2} bytes, more than a sound may be ({3})", key, origin, bytes.size(), kMaxBytes);
    return nullptr;
  }
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->name = key;
  if (IsWav(bytes)) {
    // SDL decodes WAV without an opened device, so headless runs measure the same lengths.
    SDL_AudioSpec format;
    Uint8* pcm = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw to SDL, which closes it on failure as well, so neither path frees it here.
    if (!SDL_LoadWAV_RW(rw, 1, &format, &pcm, &len)) {
      Log::ErrorF("AudioClip {0}: {1} is a damaged WAV file ({2})", key, origin, SDL_GetError());
      return nullptr;
    }
    // A frame is one sample for each channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400
    // bytes at 44100 Hz are 44100 frames, or 1 second. The checks below keep a zero frame size or
    // rate from being divided by.
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    clip->frequency_ = format.freq;
    clip->channels_ = format.channels;
    clip->length_ =
        frameBytes > 0 && format.freq > 0
            ? static_cast<float>(len / static_cast<Uint32>(frameBytes)) / static_cast<float>(format.freq)
            : 0.f;
    // The decoded samples served only to measure the length; the clip keeps the encoded form.
    SDL_FreeWAV(pcm);
  } else if (IsOgg(bytes)) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) {
      Log::ErrorF("AudioClip {0}: {1} is a damaged OGG file (error {2})", key, origin, error);
      return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    clip->frequency_ = static_cast<int>(info.sample_rate);
    clip->channels_ = info.channels;
    clip->length_ = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
  } else {
    Log::ErrorF("AudioClip {0}: {1} is neither a WAV nor an OGG file", key, origin);
    return nullptr;
  }
  // Moved last, because both decoders read straight from this buffer.
  clip->bytes_ = std::move(bytes);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::Silent(const std::string& key, float lengthSeconds) {
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->name = key;
  // A negative or NaN length fails the comparison and becomes 0.
  clip->length_ = lengthSeconds > 0.f ? lengthSeconds : 0.f;
  return clip;
}

}  // namespace eng
