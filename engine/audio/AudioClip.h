#pragma once
// A sound by key: the encoded file (WAV or OGG) and what it was measured to be (length, rate,
// channels). The bytes stay encoded; each backend turns them into what it plays (SDL_mixer
// chunks) on first use, so a clip loads the same with or without an audio device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {

class AudioClip : public Object {
 public:
  // The decoders measure buffers in int, so no encoded sound may be larger.
  static constexpr std::uint64_t kMaxBytes = 0x7fffffff;

  // Reads and measures a WAV or OGG file; logs an error naming the file and returns null when it
  // cannot be read or is neither format.
  static std::unique_ptr<AudioClip> Load(const std::string& key, const std::string& path);
  // The same from bytes already in memory (the asset system reads and checks files itself).
  // `origin` names the source in error texts.
  static std::unique_ptr<AudioClip> FromMemory(const std::string& key, std::vector<std::uint8_t> bytes,
                                               const std::string& origin);
  // A clip with a length and no sound: placeholders and headless tests.
  static std::unique_ptr<AudioClip> Silent(const std::string& key, float lengthSeconds);

  const std::string& key() const { return name; }
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Encoded file bytes; empty for a silent clip.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  AudioClip() = default;
  std::vector<std::uint8_t> bytes_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace eng
